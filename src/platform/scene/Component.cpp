/*
 * Passes a component's requests on to the world and its routine scheduler, both reached through
 * owner_, so the component must be attached to an object before they are used.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Lumora {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A destroyed component keeps the new flag, but the world is not told.
    if (IsDestroyed()) return;
    if (enabled) {
        GetWorld().EnableComponent(*this);
    } else {
        GetWorld().DisableComponent(*this);
    }
}

void Component::StopTicking(TickMask tick) {
    // With ticks_ at 7, stopping kTickUpdate (2) leaves 5.
    ticks_ = static_cast<TickMask>(ticks_ & ~tick);
    GetWorld().RefreshDueTicks(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("A routine cannot start on \"" + owner_->GetPath() + "\": it is inactive or destroyed");
        return {};
    }
    // Set before Start, as the routine runs at once and may itself call StopAllRoutines.
    hasRoutines_ = true;
    return GetWorld().GetScheduler().Start(std::move(routine), GetHandleId());
}

void Component::StopRoutine(RoutineHandle& routine) { GetWorld().GetScheduler().Stop(routine); }

void Component::StopAllRoutines() {
    if (hasRoutines_) GetWorld().GetScheduler().StopAllOf(GetHandleId());
}

}  // namespace Lumora
