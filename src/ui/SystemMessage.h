#pragma once

#include "core/tween/TweenCase.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;
class CanvasGroup;
class RectTransform;
class Text;

// A floating message line and a loading panel with a spinner, over the game (the ads framework
// uses them). One instance is active per engine, the first to start; the static operations act
// on the current engine's. Messages fade on unscaled time, so they also work while the game is paused.
class SystemMessage : public Component {
public:
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kClickFadeSeconds = 0.3f;
    static constexpr float kSpinnerDegreesPerSecond = -50.0f;

    static void Describe(FieldBuilder<SystemMessage>& fields);

    // Shows the message, replacing one on screen, and after `duration` unscaled seconds fades it
    // out. Nothing while the loading panel is up; logged when no instance has started.
    static void ShowMessage(const std::string& message, float duration);
    // Hides the message and puts up the loading panel (once).
    static void ShowLoadingPanel();
    static void ChangeLoadingMessage(const std::string& message);
    static void HideLoadingPanel();

    // Puts the ads framework's messages (its network error, its loading panel) on this message,
    // for the current engine.
    static void InstallAdHooks();

    // The active instance, while it exists.
    static SystemMessage* FloatingMessage();
    bool IsLoadingActive() const { return isLoadingActive_; }
    RectTransform* GetMessagePanel() const { return messagePanelRectTransform_.Get(); }
    Text* GetMessageText() const { return messageText_.Get(); }
    GameObject* GetLoadingPanel() const { return loadingPanelObject_.Get(); }
    Text* GetLoadingStatusText() const { return loadingStatusText_.Get(); }
    RectTransform* GetLoadingIcon() const { return loadingIconRectTransform_.Get(); }
    CanvasGroup* GetMessagePanelCanvasGroup() const { return messagePanelCanvasGroup_.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const std::string& message, float duration);
    // Fades the panel out over `seconds` (unscaled, CircOut), then deactivates it.
    void FadeOut(float seconds);
    void SetMessagePanelActive(bool active);

    Ref<RectTransform> messagePanelRectTransform_;
    Ref<Text> messageText_;
    Ref<GameObject> loadingPanelObject_;
    Ref<Text> loadingStatusText_;
    Ref<RectTransform> loadingIconRectTransform_;
    TweenCase animationTweenCase_;
    Ref<CanvasGroup> messagePanelCanvasGroup_;
    bool isLoadingActive_ = false;
};

}  // namespace Lumora
