/*
 * Ties a bonus stage to the finish before it: Init places the stage there and listens for the
 * finish being reached, and the first such call marks the stage started and ends the listening.
 * Init, OnStarted, Clear and OnDestroy all drop the subscription through one helper that may be
 * called repeatedly.
 */
#include "game/flow/BonusStageBehavior.h"

#include "game/flow/FirstStageFinishBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void BonusStageBehavior::Awake() {
    std::vector<ObstacleBehavior*> found;
    GetGameObject().GetComponentsInChildren<ObstacleBehavior>(found);
    for (ObstacleBehavior* obstacle : found) obstacles_.emplace_back(obstacle);
}

void BonusStageBehavior::Init(const BonusStageData& bonusStageData, FirstStageFinishBehavior* firstStageFinish) {
    // Must come before firstStageFinish_ is replaced: the old listener can only be removed through
    // the old finish.
    UnsubscribeFromFirstFinish();
    data_ = &bonusStageData;
    started_ = false;
    firstStageFinish_ = Ref<FirstStageFinishBehavior>(firstStageFinish);
    if (!firstStageFinish) return;
    startedToken_ = firstStageFinish->OnFinishReached().AddListener([this] { OnStarted(); });
    subscribed_ = true;
    GetTransform().SetPosition(firstStageFinish->GetTransform().GetPosition());
}

void BonusStageBehavior::OnStarted() {
    UnsubscribeFromFirstFinish();
    started_ = true;
}

void BonusStageBehavior::Clear() {
    UnsubscribeFromFirstFinish();
    for (const Ref<ObstacleBehavior>& obstacle : obstacles_) {
        // An obstacle found in Awake may have been destroyed since; its reference then gives null.
        if (ObstacleBehavior* o = obstacle.Get()) o->Clear();
    }
}

void BonusStageBehavior::OnDestroy() { UnsubscribeFromFirstFinish(); }

void BonusStageBehavior::UnsubscribeFromFirstFinish() {
    if (!subscribed_) return;
    subscribed_ = false;
    // A pooled finish outlives the stage; its handler must not point at a destroyed stage.
    if (FirstStageFinishBehavior* finish = firstStageFinish_.Get()) finish->OnFinishReached().RemoveListener(startedToken_);
}

}  // namespace Lumora
