#pragma once

#include "core/tween/TweenCase.h"
#include "core/types/SimpleCallback.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class BonusStageData;
class ChestBehavior;
class FirstStageFinishBehavior;
class ObstacleBehavior;
class SecondStageFinishBehavior;

// The bonus stretch behind the first-stage finish, made new for each level and destroyed with it.
// Reaching the first finish shakes its chest; reaching its own finish stops every mover, raises
// OnChestReached (play stops), opens the chest and raises OnLevelCompleted three seconds later,
// unless the level is unloaded first. The level controller, which spawned the level, forwards both
// events to the game controller.
//
// Where the track comes to the squad (the sideways mode), the stretch's own parts that are no
// movers (its road, its stripes: the children without an OppositeMover below them) slide with
// its finish and chest, at the mode's element speed, so the whole stretch arrives together.
class BonusStageBehavior : public Component {
public:
    static constexpr float kCompletionDelay = 3.0f;

    // `firstStageFinish` may be null (a level without a finish); the stage then stays where it is.
    void Init(const BonusStageData& bonusStageData, FirstStageFinishBehavior* firstStageFinish);
    void Clear();

    // The catalogue record passed to Init (the level's override template does not change it).
    const BonusStageData* GetData() const { return data_; }
    FirstStageFinishBehavior* GetFirstStageFinish() const { return firstStageFinish_.Get(); }
    SecondStageFinishBehavior* GetFinish() const { return finish_.Get(); }
    ChestBehavior* GetChest() const { return chest_.Get(); }
    bool IsStarted() const { return started_; }
    bool IsCompletionPending() const { return delayTweenCase_.IsActive(); }
    size_t GetObstacleCount() const { return obstacles_.size(); }
    // The parts carried along in modes where the track moves.
    const std::vector<Ref<GameObject>>& GetCarriedParts() const { return carried_; }

    SimpleCallback& OnChestReached() { return onChestReached_; }
    SimpleCallback& OnLevelCompleted() { return onLevelCompleted_; }

    // Its own obstacles that still exist (each initialises itself from its ObstacleIniter).
    std::vector<ObstacleBehavior*> GetObstacles() const;

    static void Describe(FieldBuilder<BonusStageBehavior>& fields);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnStarted();
    void OnFinishReached();
    void UnsubscribeFromFirstFinish();
    void UnsubscribeFromFinish();

    Ref<SecondStageFinishBehavior> finish_;
    Ref<ChestBehavior> chest_;
    Ref<GameObject> stripesParent_;
    std::vector<Color> stripesColors_;
    std::vector<Ref<MeshRenderer>> stripes_;

    const BonusStageData* data_ = nullptr;
    std::vector<Ref<ObstacleBehavior>> obstacles_;
    std::vector<Ref<GameObject>> carried_;
    Ref<FirstStageFinishBehavior> firstStageFinish_;
    TweenCase delayTweenCase_;
    SimpleCallback::ListenerId startedToken_ = 0;
    SimpleCallback::ListenerId finishToken_ = 0;
    bool subscribedToFirstFinish_ = false;
    bool subscribedToFinish_ = false;
    bool started_ = false;
    SimpleCallback onChestReached_;
    SimpleCallback onLevelCompleted_;
};

}  // namespace Lumora
