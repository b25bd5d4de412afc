/*
 * Places the children of an object in a column by walking them in order with a running y.
 * LateUpdate repeats Rebuild each frame unless the nearest canvas, looked up once in Awake, is
 * disabled; with no canvas it still lays out.
 */
#include "ui/VerticalLayoutGroup.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Lumora {

void VerticalLayoutGroup::Describe(FieldBuilder<VerticalLayoutGroup>& fields) {
    fields.Field("paddingTop", &VerticalLayoutGroup::paddingTop_)
        .Field("paddingBottom", &VerticalLayoutGroup::paddingBottom_)
        .Field("spacing", &VerticalLayoutGroup::spacing_);
}

void VerticalLayoutGroup::Awake() { canvas_ = GetGameObject().GetComponentInParent<Canvas>(); }

void VerticalLayoutGroup::LateUpdate() {
    // A hidden page draws nothing: its column is laid out again when it shows.
    if (Canvas* canvas = canvas_.Get(); canvas && !canvas->IsEnabled()) return;
    Rebuild();
}

void VerticalLayoutGroup::Rebuild() {
    // Y points up, so the column runs negative: with padding 20, spacing 10 and a first child 100
    // high, the children sit at -20 and -130.
    float y = -paddingTop_;
    for (GameObject* child : GetGameObject().GetChildren()) {
        if (!child->IsActiveSelf() || child->IsDestroyed()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        const Vec2 anchorMin = rect->GetAnchorMin();
        const Vec2 anchorMax = rect->GetAnchorMax();
        const Vec2 pivot = rect->GetPivot();
        // With both vertical anchors at the same height, the size delta is the full height.
        const float height = rect->GetSizeDelta().y;
        if (anchorMin.y != 1.0f || anchorMax.y != 1.0f) {
            rect->SetAnchorMin({anchorMin.x, 1.0f});
            rect->SetAnchorMax({anchorMax.x, 1.0f});
        }
        if (pivot.y != 1.0f) rect->SetPivot({pivot.x, 1.0f});
        const Vec2 position = rect->GetAnchoredPosition();
        // Written only on a change, so a settled column costs no writes.
        if (position.y != y) rect->SetAnchoredPosition({position.x, y});
        y -= height + spacing_;
    }
}

}  // namespace Lumora
