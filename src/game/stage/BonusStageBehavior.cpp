/*
 * Runs the bonus stretch from one event to the next: the first finish starts it, its own finish
 * stops the movers and opens the chest, and a delayed call then reports the level as completed.
 * Init hooks up both finishes, and each handler unhooks itself as soon as it runs. Awake gathers
 * the obstacles and the parts without a mover, which FixedUpdate then slides along with the finish
 * or the chest. Init must follow the first finish's own Init, which sets the position copied here
 * and drops all listeners.
 */
#include "game/stage/BonusStageBehavior.h"

#include "core/tween/Tween.h"
#include "game/movement/MovementManager.h"
#include "game/movement/OppositeMover.h"
#include "game/stage/ChestBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/stage/SecondStageFinishBehavior.h"
#include "platform/scene/World.h"
#include "game/track/ObstacleBehavior.h"

namespace Lumora {

void BonusStageBehavior::Describe(FieldBuilder<BonusStageBehavior>& fields) {
    fields.Field("finish", &BonusStageBehavior::finish_)
        .Field("chest", &BonusStageBehavior::chest_)
        .Field("stripesParent", &BonusStageBehavior::stripesParent_)
        .Field("stripesColors", &BonusStageBehavior::stripesColors_)
        .Field("stripes", &BonusStageBehavior::stripes_);
}

void BonusStageBehavior::Awake() {
    std::vector<ObstacleBehavior*> found;
    GetGameObject().GetComponentsInChildren<ObstacleBehavior>(found);
    for (ObstacleBehavior* obstacle : found) obstacles_.emplace_back(obstacle);
    for (GameObject* child : GetGameObject().GetChildren()) {
        // A child with a mover is shifted by that mover already; carrying it as well would move it
        // twice per step.
        if (!child->GetComponentInChildren<OppositeMover>(true)) carried_.emplace_back(child);
    }
    if (stripesColors_.empty()) return;
    for (size_t i = 0; i < stripes_.size(); ++i) {
        // Colours repeat in order: with three colours, stripe 3 takes colour 0 and stripe 4 colour
        // 1. An empty stripe entry still uses up its turn. The return above keeps the modulo from
        // dividing by zero.
        if (MeshRenderer* stripe = stripes_[i].Get()) stripe->SetColor(stripesColors_[i % stripesColors_.size()]);
    }
}

// Skips obstacles destroyed since Awake, so the result can be shorter than GetObstacleCount, which
// counts those entries too.
std::vector<ObstacleBehavior*> BonusStageBehavior::GetObstacles() const {
    std::vector<ObstacleBehavior*> obstacles;
    for (const Ref<ObstacleBehavior>& obstacle : obstacles_) {
        if (ObstacleBehavior* o = obstacle.Get()) obstacles.push_back(o);
    }
    return obstacles;
}

void BonusStageBehavior::Init(const BonusStageData& bonusStageData, FirstStageFinishBehavior* firstStageFinish) {
    // Old subscriptions go first, while firstStageFinish_ still names the finish they were made
    // on.
    UnsubscribeFromFirstFinish();
    UnsubscribeFromFinish();
    // Only the address is kept, so the record must live as long as GetData is used.
    data_ = &bonusStageData;
    started_ = false;
    firstStageFinish_ = Ref<FirstStageFinishBehavior>(firstStageFinish);
    if (firstStageFinish) {
        startedToken_ = firstStageFinish->OnFinishReached().AddListener([this] { OnStarted(); });
        subscribedToFirstFinish_ = true;
        GetTransform().SetPosition(firstStageFinish->GetTransform().GetPosition());
    }
    if (SecondStageFinishBehavior* finish = finish_.Get()) {
        // The listener is in place before Init switches the finish's collider on, so no crossing
        // can be missed.
        finishToken_ = finish->OnFinishReached().AddListener([this] { OnFinishReached(); });
        subscribedToFinish_ = true;
        finish->Init();
    }
    if (ChestBehavior* chest = chest_.Get()) chest->RegisterMovement();
}

void BonusStageBehavior::OnStarted() {
    // The first finish raises its event for each character that crosses it; unhooking here makes
    // the chest shake once. This happens while the event is being raised.
    UnsubscribeFromFirstFinish();
    started_ = true;
    if (ChestBehavior* chest = chest_.Get()) chest->ShakeChest();
}

void BonusStageBehavior::OnFinishReached() {
    UnsubscribeFromFinish();
    MovementManager::StopMoving();
    // Listeners run before OpenChest pays the reward, so they still see the old balance.
    onChestReached_.Invoke();
    if (ChestBehavior* chest = chest_.Get()) chest->OpenChest();
    // Clear and the stage's destruction kill the call, so the stage is there when it runs.
    delayTweenCase_ = Tween::DelayedCall(kCompletionDelay, [self = Ref<BonusStageBehavior>(this)] {
        if (BonusStageBehavior* stage = self.Get()) stage->onLevelCompleted_.Invoke();
    });
}

void BonusStageBehavior::FixedUpdate() {
    if (!MovementManager::IsGameplayActive()) return;
    // Paced by the stretch's own movers: they move exactly while the mode moves the track and
    // stop with them (the chest reached, a stop of every mover).
    const OppositeMover* pace = nullptr;
    // The finish sets the pace while it moves, and the chest takes over if it does not. With
    // neither moving, the parts stand still.
    if (const SecondStageFinishBehavior* finish = finish_.Get(); finish && finish->IsMoving()) {
        pace = finish;
    } else if (const ChestBehavior* chest = chest_.Get(); chest && chest->IsMoving()) {
        pace = chest;
    }
    if (!pace) return;
    // At a speed of 5 and a fixed step of 0.02 s, each part's z drops by 0.1.
    const float step = pace->GetMoveSpeed() * GetWorld().GetTime().FixedDeltaTime();
    for (const Ref<GameObject>& part : carried_) {
        GameObject* object = part.Get();
        if (!object) continue;
        Vec3 position = object->GetTransform().GetPosition();
        position.z -= step;
        object->GetTransform().SetPosition(position);
    }
}

void BonusStageBehavior::Clear() {
    UnsubscribeFromFirstFinish();
    UnsubscribeFromFinish();
    // A return to the menu within the delay must not complete the level.
    delayTweenCase_.Kill();
    if (SecondStageFinishBehavior* finish = finish_.Get()) finish->Clear();
    for (const Ref<ObstacleBehavior>& obstacle : obstacles_) {
        if (ObstacleBehavior* o = obstacle.Get()) o->Clear();
    }
}

void BonusStageBehavior::OnDestroy() {
    delayTweenCase_.Kill();
    UnsubscribeFromFirstFinish();
}

void BonusStageBehavior::UnsubscribeFromFirstFinish() {
    if (!subscribedToFirstFinish_) return;
    subscribedToFirstFinish_ = false;
    // A pooled finish outlives the stage; its handler must not point at a destroyed stage.
    if (FirstStageFinishBehavior* finish = firstStageFinish_.Get()) finish->OnFinishReached().RemoveListener(startedToken_);
}

void BonusStageBehavior::UnsubscribeFromFinish() {
    if (!subscribedToFinish_) return;
    subscribedToFinish_ = false;
    if (SecondStageFinishBehavior* finish = finish_.Get()) finish->OnFinishReached().RemoveListener(finishToken_);
}

}  // namespace Lumora
