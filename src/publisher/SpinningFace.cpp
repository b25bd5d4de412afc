/*
 * Moves the rectangles directly below a turning object by rewriting their anchored positions in
 * each late update. Rescan records a rest place for a new child when the world's hierarchy version
 * has changed, and LateUpdate applies the object's current local rotation to those recorded
 * places.
 */
#include "publisher/SpinningFace.h"

#include "platform/math/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Lumora {

Vec2 SpinningFace::Turn(Vec2 place, float degrees) {
    const Vec3 turned = Quat::AngleAxis(degrees, Vec3::Forward()) * Vec3{place.x, place.y, 0.0f};
    return {turned.x, turned.y};
}

void SpinningFace::Rescan() {
    scannedVersion_ = GetWorld().HierarchyVersion();
    std::erase_if(slots_, [](const Slot& slot) { return !slot.rect; });
    for (GameObject* child : GetGameObject().GetChildren()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        // A known rectangle keeps its first place: its anchored position now already holds a turn,
        // and recording it again would apply the turn twice.
        const bool known = std::any_of(slots_.begin(), slots_.end(), [rect](const Slot& s) { return s.rect.Get() == rect; });
        if (!known) slots_.push_back({Ref<RectTransform>(rect), rect->GetAnchoredPosition()});
    }
}

void SpinningFace::LateUpdate() {
    if (GetWorld().HierarchyVersion() != scannedVersion_) Rescan();
    const Quat turn = GetTransform().GetLocalRotation();
    for (const Slot& slot : slots_) {
        RectTransform* rect = slot.rect.Get();
        if (!rect) continue;
        // Turned from the stored place rather than the current position, so rounding does not add
        // up over frames.
        const Vec3 turned = turn * Vec3{slot.place.x, slot.place.y, 0.0f};
        rect->SetAnchoredPosition({turned.x, turned.y});
    }
}

}  // namespace Lumora
