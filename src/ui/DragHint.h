#pragma once

#include "core/types/SimpleCallback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class GameObject;
class InputHandler;
class RectTransform;
template <class T>
class FieldBuilder;

// The first-run "drag to steer" hint: while play runs and the player has never dragged, the
// panel shows a hand swinging from side to side (on unscaled time, so it also moves when the
// game is paused behind it). The first sideways drag on the page's drag surface hides it for
// good: the stored setting kDoneSetting remembers it across launches.
class DragHint : public Component {
public:
    static constexpr const char* kDoneSetting = "DragHintDone";

    // Authored: panel (the hint's object), hand (RectTransform swinging inside it), inputHandler
    // (the drag surface), swingWidth (reference pixels either side), swingSeconds (one full swing).
    static void Describe(FieldBuilder<DragHint>& fields);

    bool IsDone() const { return done_; }
    bool IsShowing() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDragged(Vec2 direction);
    void SetShown(bool shown);

    Ref<GameObject> panel_;
    Ref<RectTransform> hand_;
    Ref<InputHandler> inputHandler_;
    float swingWidth_ = 220.0f;
    float swingSeconds_ = 1.6f;

    Ref<InputHandler> listened_;
    SimpleVector2Callback::ListenerId listenerId_ = 0;
    bool done_ = false;
    float clock_ = 0.0f;
    float handY_ = 0.0f;
};

}  // namespace Lumora
