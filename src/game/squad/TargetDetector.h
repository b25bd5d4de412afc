#pragma once

#include "core/types/SimpleCallback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class BoxCollider;
class Collider;
class ITargetable;

// The squad's box-shaped trigger volume ahead of it. Lists the ITargetables inside it, in
// order of entry and without duplicates, and raises OnFirstTargetDetected when the list stops
// being empty and OnNoMoreTargetsDetected when a removal empties it, so listeners get
// alternating start and stop calls. A destroyed obstacle leaves the list through
// IObstacle::OnObstacleDestroyed; everything else through the exit notification (or when
// it is gone: the physics sends an exit for a deactivated or destroyed body too).
//
// Its object belongs on PhysicsLayer::TargetDetector: bullets fly through the volume all the time
// and never react to it, so that layer does not meet theirs (ConfigurePhysicsLayers).
class TargetDetector : public Component {
public:
    TargetDetector();
    ~TargetDetector() override;

    SimpleCallback OnFirstTargetDetected;
    SimpleCallback OnNoMoreTargetsDetected;

    // Takes the box collider of its own object and enables it; listens for destroyed obstacles.
    void Init();
    bool HasDetectedTargets() const { return !detectedTargets_.empty(); }
    // Empties the list without raising anything and drops every subscriber of both events.
    void Clear();
    // Removes `target` (null or unlisted: nothing); raises OnNoMoreTargetsDetected if that
    // empties the list.
    void RemoveTarget(ITargetable* target);

    size_t DetectedCount() const { return detectedTargets_.size(); }
    bool IsDetected(const ITargetable* target) const;
    BoxCollider* GetBoxCollider() const { return boxCollider_.Get(); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnDestroy() override;

private:
    void StopListeningForObstacles();

    // Drops entries whose target is gone; true if any went.
    bool PruneGone();

    // Weak: a target destroyed while listed reads as gone and is pruned by the next exit or
    // removal (its exit notification can no longer name it).
    std::vector<Ref<ITargetable>> detectedTargets_;
    Ref<BoxCollider> boxCollider_;
    SimpleCallback::ListenerId obstacleListener_ = 0;
};

}  // namespace Lumora
