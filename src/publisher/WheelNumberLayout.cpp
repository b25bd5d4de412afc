/*
 * Builds a ring of numbered labels, one template instance per number. ArrangeNumbersAroundWheel
 * first finds the centre, both as a position in the scene and, when both objects have rectangles,
 * as an offset in this object's units; the loop then places, turns and numbers each instance.
 * Every call adds new labels and removes none, so it is meant to run once.
 */
#include "publisher/WheelNumberLayout.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Lumora {

namespace {

// Offsets no longer than this count as having no direction; a radius of 0 gives such an offset for
// each label.
constexpr float kMinimumDistance = 1e-5f;

Vec2 Centre(const Rect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }

}  // namespace

void WheelNumberLayout::Describe(FieldBuilder<WheelNumberLayout>& fields) {
    fields.Field("wheelCenter", &WheelNumberLayout::wheelCenter_)
        .Field("radius", &WheelNumberLayout::radius_)
        .Field("numberCount", &WheelNumberLayout::numberCount_)
        .Field("numberTemplate", &WheelNumberLayout::numberTemplate_);
}

void WheelNumberLayout::ArrangeNumbersAroundWheel() {
    // A count of zero or less means an empty ring, and leaving here keeps zero out of the division
    // that gives the step.
    if (numberCount_ <= 0) return;
    GameObject* centre = wheelCenter_.Get();
    Engine* engine = Engine::Of(GetWorld());
    if (!centre || !numberTemplate_ || !engine) {
        Log::Error("[WheelNumberLayout]: \"" + GetGameObject().GetPath() + "\" needs a wheelCenter and a numberTemplate");
        return;
    }
    // On a UI face the labels are placed relative to this object's rectangle, in its units.
    const RectTransform* ownRect = GetGameObject().GetComponent<RectTransform>();
    const RectTransform* centreRect = centre->GetComponent<RectTransform>();
    Vec2 uiCentre;
    if (ownRect && centreRect) {
        const Vec3 scale = GetTransform().GetLossyScale();
        const Vec2 offset = Centre(centreRect->GetRect()) - Centre(ownRect->GetRect());
        // Dividing by the scale brings the offset into this object's units: 60 apart at scale 2
        // becomes 30. An axis with scale 0 gives 0 instead of a division by zero.
        uiCentre = {scale.x != 0.0f ? offset.x / scale.x : 0.0f, scale.y != 0.0f ? offset.y / scale.y : 0.0f};
    }
    const Vec3 centrePosition = centre->GetTransform().GetPosition();
    const float step = 360.0f / static_cast<float>(numberCount_);
    for (int32_t i = 0; i < numberCount_; ++i) {
        const float theta = static_cast<float>(i) * step * (std::numbers::pi_v<float> / 180.0f);
        // Sine on x and cosine on y start the ring at the top and run it clockwise: with 8 labels,
        // i = 2 is 90 degrees and lands at (radius, 0).
        const Vec3 offset{std::sin(theta) * radius_, std::cos(theta) * radius_, 0.0f};
        GameObject* label = engine->GetTemplates().Instantiate(*numberTemplate_.Get(), GetWorld(), &GetGameObject());
        if (!label) return;  // the library said why
        Transform& transform = label->GetTransform();
        transform.SetRotation(Quat::Identity());
        if (RectTransform* rect = label->GetComponent<RectTransform>(); rect && ownRect) {
            // With both anchors in the parent's middle, the anchored position counts from the
            // centre of this rectangle, the point uiCentre is measured from.
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetAnchoredPosition({uiCentre.x + offset.x, uiCentre.y + offset.y});
        } else {
            transform.SetPosition(centrePosition + offset);
        }
        // Up points out from the centre: a turn of the label's angle, clockwise. A label on the
        // centre itself has no direction and keeps no rotation.
        if (offset.Length() > kMinimumDistance) {
            transform.SetRotation(Quat::FromEuler({0.0f, 0.0f, -static_cast<float>(i) * step}));
        }
        // Numbers start at 1 while i starts at 0; a template without a text still takes its place
        // in the ring.
        if (Text* text = label->GetComponentInChildren<Text>(true)) text->SetText(std::to_string(i + 1));
    }
}

}  // namespace Lumora
