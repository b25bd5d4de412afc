/*
 * Slides the settings panel and fades its backdrop, and wires the two ways to close the page. The
 * handlers attached in Init only ask UIController to hide the page. Showing and hiding share one
 * pair of tweens, so each stops what is running before it starts its own. The backdrop's fade also
 * carries the report to UIController that the page is open or closed; it lasts as long as the
 * slide, so both end together.
 */
#include "ui/UISettings.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/SettingsElementsGroup.h"
#include "ui/UIExtensions.h"

#include <cmath>

namespace Lumora {

void UISettings::Describe(FieldBuilder<UISettings>& fields) {
    fields.Field("backgroundImage", &UISettings::backgroundImage_)
        .Field("panelRectTransform", &UISettings::panelRectTransform_)
        .Field("contentRectTransform", &UISettings::contentRectTransform_)
        .Field("closeButton", &UISettings::closeButton_);
}

void UISettings::Init() {
    // A second pass would add the handlers again, and one press would then ask for the page to be
    // hidden twice.
    if (initialised_) return;
    initialised_ = true;
    const Ref<UISettings> page(this);
    if (Button* close = closeButton_.Get()) {
        close->onClick.AddListener([page] {
            if (UISettings* settings = page.Get()) settings->OnCloseButtonClicked();
        });
    }
    if (Image* backdrop = backgroundImage_.Get()) {
        UIExtensions::AddEvent(*backdrop, EventTriggerType::PointerDown, [page](const PointerEvent& data) {
            if (UISettings* settings = page.Get()) settings->OnBackgroundClicked(data);
        });
    }
}

void UISettings::KillTweens() {
    TweenExtensions::KillActive(panelTween_);
    TweenExtensions::KillActive(backdropTween_);
}

void UISettings::PlayShowAnimation() {
    // A hide still running would otherwise pull the panel down and the backdrop towards alpha 0
    // against the new tweens.
    KillTweens();
    RecalculatePanelSize();
    const Ref<UISettings> page(this);
    if (RectTransform* panel = panelRectTransform_.Get()) {
        panel->SetAnchoredPosition({0.0f, kHiddenPanelY});
        panelTween_ = Tween::DOAnchoredPosition(*panel, {0.0f, 0.0f}, kSlideSeconds).SetEasing(Ease::SineOut);
    }
    Image* backdrop = backgroundImage_.Get();
    if (!backdrop) {
        // With no fade to wait for, the page reports itself open now, while the panel may still be
        // sliding.
        UIController::OnPageOpened(*this);
        return;
    }
    // Only alpha is reset, so the backdrop keeps its own red, green and blue.
    Color color = backdrop->GetColor();
    color.a = 0.0f;
    backdrop->SetColor(color);
    backdropTween_ = Tween::DOFade(*backdrop, kBackdropAlpha, kSlideSeconds).OnComplete([page] {
        if (UISettings* settings = page.Get()) UIController::OnPageOpened(*settings);
    });
}

void UISettings::PlayHideAnimation() {
    KillTweens();
    const Ref<UISettings> page(this);
    if (RectTransform* panel = panelRectTransform_.Get()) {
        // No start position is set, unlike in the show: the panel leaves from where it stands, so
        // closing during the slide in turns it round without a jump.
        panelTween_ = Tween::DOAnchoredPosition(*panel, {0.0f, kHiddenPanelY}, kSlideSeconds).SetEasing(Ease::SineIn);
    }
    Image* backdrop = backgroundImage_.Get();
    if (!backdrop) {
        UIController::OnPageClosed(*this);
        return;
    }
    backdropTween_ = Tween::DOFade(*backdrop, 0.0f, kSlideSeconds).OnComplete([page] {
        if (UISettings* settings = page.Get()) UIController::OnPageClosed(*settings);
    });
}

void UISettings::OnCloseButtonClicked() { UIController::HidePage<UISettings>(); }

void UISettings::OnBackgroundClicked(const PointerEvent& /*data*/) { UIController::HidePage<UISettings>(); }

void UISettings::RecalculatePanelSize() {
    RectTransform* content = contentRectTransform_.Get();
    RectTransform* panel = panelRectTransform_.Get();
    if (!content || !panel) return;
    // The sign of the column's own size delta is dropped: -120 with two visible buttons 150 high
    // gives 120 + 150 + 150 = 420.
    float height = std::fabs(content->GetSizeDelta().y);
    for (GameObject* child : content->GetGameObject().GetChildren()) {
        if (child->IsDestroyed()) continue;
        const SettingsElementsGroup* group = child->GetComponent<SettingsElementsGroup>();
        // A group answers through IsGroupActive rather than its own active flag, so one switched
        // off at an earlier show comes back when it has something to show. A plain child is judged
        // by its flag, which is left as it is.
        const bool counted = group ? group->IsGroupActive() : child->IsActiveSelf();
        // A group with nothing to show goes too, or the column would keep its room.
        if (group && child->IsActiveSelf() != counted) child->SetActive(counted);
        if (!counted) continue;
        if (const RectTransform* rect = child->GetComponent<RectTransform>()) height += rect->GetSizeDelta().y;
    }
    Vec2 size = panel->GetSizeDelta();
    size.y = height;
    panel->SetSizeDelta(size);
}

void UISettings::OnDestroy() { KillTweens(); }

}  // namespace Lumora
