/*
 * Keeps the list of targets inside a trigger volume and turns its changes into two events, one
 * when the list gains its first target and one when it loses its last. Targets arrive through
 * trigger enter and leave through trigger exit or the obstacle-destroyed event, which Init
 * subscribes to. Entries are weak handles, so dead ones are pruned whenever the list changes.
 */
#include "game/squad/TargetDetector.h"

#include "game/squad/IObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Lumora {

TargetDetector::TargetDetector() : Component(kNoTicks) {}  // reacts to trigger events only

TargetDetector::~TargetDetector() { StopListeningForObstacles(); }

void TargetDetector::Init() {
    boxCollider_ = GetGameObject().GetComponent<BoxCollider>();
    if (BoxCollider* box = boxCollider_.Get()) box->SetEnabled(true);
    // Id 0 means not subscribed, so a repeated Init does not add a second listener.
    if (obstacleListener_ == 0) {
        // The listener outlives nothing: it is removed in OnDestroy and the destructor.
        obstacleListener_ =
            IObstacle::OnObstacleDestroyed().AddListener([this](IObstacle& obstacle) { RemoveTarget(&obstacle); });
    }
}

// Empties the list directly, so OnNoMoreTargetsDetected is not raised for the dropped targets; the
// obstacle subscription stays.
void TargetDetector::Clear() {
    detectedTargets_.clear();
    OnFirstTargetDetected.Clear();
    OnNoMoreTargetsDetected.Clear();
}

bool TargetDetector::IsDetected(const ITargetable* target) const {
    if (!target) return false;
    return std::any_of(detectedTargets_.begin(), detectedTargets_.end(),
                       [target](const Ref<ITargetable>& entry) { return entry.Get() == target; });
}

// Raises no event itself; callers compare the list before and after.
bool TargetDetector::PruneGone() {
    return std::erase_if(detectedTargets_, [](const Ref<ITargetable>& entry) { return !entry.IsAlive(); }) > 0;
}

void TargetDetector::RemoveTarget(ITargetable* target) {
    if (!target) return;
    // Taken before pruning, which may itself empty the list. With one dead entry and A listed,
    // removing A raises the event once; removing from an empty list raises nothing.
    const bool wasEmpty = detectedTargets_.empty();
    const bool pruned = PruneGone();
    const bool removed = std::erase_if(detectedTargets_, [target](const Ref<ITargetable>& entry) {
                             return entry.Get() == target;
                         }) > 0;
    if (!wasEmpty && (pruned || removed) && detectedTargets_.empty()) OnNoMoreTargetsDetected.Invoke();
}

void TargetDetector::OnTriggerEnter(Collider& other) {
    ITargetable* target = other.GetGameObject().GetComponent<ITargetable>();
    if (!target || IsDetected(target)) return;
    // Dead entries must go before the size test below: with one dead entry left in, a new target
    // would make size 2 and the event would not fire.
    PruneGone();
    detectedTargets_.emplace_back(target);
    if (detectedTargets_.size() == 1) OnFirstTargetDetected.Invoke();
}

void TargetDetector::OnTriggerExit(Collider& other) {
    ITargetable* target = other.GetGameObject().GetComponent<ITargetable>();
    if (target) {
        RemoveTarget(target);
        return;
    }
    // A destroyed target is no longer found on its object; its entry reads as gone.
    const bool wasEmpty = detectedTargets_.empty();
    if (PruneGone() && !wasEmpty && detectedTargets_.empty()) OnNoMoreTargetsDetected.Invoke();
}

void TargetDetector::OnDestroy() { StopListeningForObstacles(); }

void TargetDetector::StopListeningForObstacles() {
    if (obstacleListener_ == 0) return;
    IObstacle::OnObstacleDestroyed().RemoveListener(obstacleListener_);
    // Resetting the id makes the destructor's call do nothing after OnDestroy has run.
    obstacleListener_ = 0;
}

}  // namespace Lumora
