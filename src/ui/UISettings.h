#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/UIPage.h"
#include "platform/scene/Ref.h"

namespace Lumora {

template <class T>
class FieldBuilder;
class Button;
class Image;
class RectTransform;
struct PointerEvent;

// The settings page: a panel of setting buttons that slides up from below over a darkened
// backdrop. The close button and a press anywhere on the backdrop close it. At every show the
// panel takes the height of the buttons visible then.
class UISettings : public UIPage {
public:
    static constexpr float kHiddenPanelY = -2000.0f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kBackdropAlpha = 0.3f;

    // Authored: backgroundImage (Image: the backdrop), panelRectTransform (the sliding panel),
    // contentRectTransform (the column of buttons), closeButton (Button).
    static void Describe(FieldBuilder<UISettings>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void OnCloseButtonClicked();
    void OnBackgroundClicked(const PointerEvent& data);
    // The panel's height: the column's own height plus that of every visible button or group (a
    // group with no visible button is hidden).
    void RecalculatePanelSize();

    RectTransform* ContentRectTransform() const { return contentRectTransform_.Get(); }
    RectTransform* PanelRectTransform() const { return panelRectTransform_.Get(); }

protected:
    void OnDestroy() override;

private:
    void KillTweens();

    Ref<Image> backgroundImage_;
    Ref<RectTransform> panelRectTransform_;
    Ref<RectTransform> contentRectTransform_;
    Ref<Button> closeButton_;
    TweenCase panelTween_;
    TweenCase backdropTween_;
    bool initialised_ = false;
};

}  // namespace Lumora
