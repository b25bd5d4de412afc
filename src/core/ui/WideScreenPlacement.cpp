/*
 * Swaps a rectangle between its authored layout and a wide one as the screen's shape changes.
 * Awake records the authored values, which must happen before Refresh can place anything; OnEnable
 * and LateUpdate then lead to Refresh, which writes one full set or the other.
 */
#include "core/ui/WideScreenPlacement.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Lumora {

void WideScreenPlacement::Describe(FieldBuilder<WideScreenPlacement>& fields) {
    fields.Field("anchor", &WideScreenPlacement::anchor_)
        .Field("pivot", &WideScreenPlacement::pivot_)
        .Field("anchoredPosition", &WideScreenPlacement::anchoredPosition_);
}

void WideScreenPlacement::Awake() {
    if (const RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        authoredAnchorMin_ = rect->GetAnchorMin();
        authoredAnchorMax_ = rect->GetAnchorMax();
        authoredPivot_ = rect->GetPivot();
        authoredPosition_ = rect->GetAnchoredPosition();
        captured_ = true;
    }
}

void WideScreenPlacement::OnEnable() { Refresh(); }

void WideScreenPlacement::LateUpdate() {
    // Compares with the shape last placed, so an unchanged screen costs no layout writes.
    if (ScreenIsWide() != wide_) Refresh();
}

bool WideScreenPlacement::ScreenIsWide() const {
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    // A square screen (aspect 1.0) counts as not wide, as does a world without a UI system.
    return ui && ui->GetScreen().Aspect() > 1.0f;
}

void WideScreenPlacement::Refresh() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    // Without the capture, the authored fields hold nothing read from this rectangle and must not
    // be written to it.
    if (!rect || !captured_) return;
    wide_ = ScreenIsWide();
    rect->SetAnchorMin(wide_ ? anchor_ : authoredAnchorMin_);
    rect->SetAnchorMax(wide_ ? anchor_ : authoredAnchorMax_);
    rect->SetPivot(wide_ ? pivot_ : authoredPivot_);
    rect->SetAnchoredPosition(wide_ ? anchoredPosition_ : authoredPosition_);
}

}  // namespace Lumora
