/*
 * Carries a dropped coin or heal item from its toss to its payout. Initialise resets the reused
 * object and comes first; then Throw tosses it and OnLanded enables the collect trigger after the
 * delay, while Drop enables the trigger at once. A touch goes through OnTriggerEnter to Pick,
 * which flies the item to the character, and Collect then pays. The trigger's enabled state
 * together with isPicked_ decides whether a touch counts. Collect and the squad's Cleared event
 * both go through ItemDisable, which releases what Initialise set up.
 */
#include "game/track/ItemDropBehaviour.h"

#include "core/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/economy/CurrencyController.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/track/Drop.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"


namespace Lumora {
void ItemDropBehaviour::Describe(FieldBuilder<ItemDropBehaviour>& fields) { DescribeItem(fields); }

void HealDropBehaviour::Describe(FieldBuilder<HealDropBehaviour>& fields) { DescribeItem(fields); }

// Leaves the collect trigger as it was: Throw switches it off and Drop switches it on, so one of
// them has to follow.
void ItemDropBehaviour::Initialise(const DropData& dropData, float availableToPickDelay, bool /*ignoreCollector*/) {
    // A reused item must not get the callbacks of its previous throw.
    KillTweens();
    dropData_ = dropData;
    availableToPickDelay_ = availableToPickDelay;
    isPicked_ = false;
    if (Animator* animator = animator_.Get()) animator->SetEnabled(false);
    if (GameObject* trail = trailObject_.Get()) trail->SetActive(false);
    // Every drop still lying around goes when the squad is cleared (level start and unload).
    if (clearedListener_ == 0) {
        // The callback looks the item up through a Ref when it runs, so an item destroyed in the
        // meantime is skipped. The check for 0 keeps a repeated Initialise from subscribing twice.
        Ref<ItemDropBehaviour> self(this);
        clearedListener_ = PlayerBehavior::SubscribeToOnCleared([self] {
            if (ItemDropBehaviour* item = self.Get()) item->ItemDisable();
        });
    }
    // Undone by RemoveMover in ItemDisable or OnDestroy.
    RegisterMovement();
}

void ItemDropBehaviour::Throw(const Vec3& position, const AnimationCurve& movementHorizontalCurve,
                              const AnimationCurve& movementVerticalCurve, float time) {
    TweenExtensions::KillActive(throwTweenCases_);
    TweenExtensions::KillActive(availableCase_);
    if (GameObject* trail = trailObject_.Get()) trail->SetActive(false);
    if (Collider* trigger = triggerRef_.Get()) trigger->SetEnabled(false);

    const Vec3 start = GetTransform().GetPosition();
    Ref<ItemDropBehaviour> self(this);
    // Two tweens share one position, so each reads it afresh and changes just its own axes;
    // writing back a stored vector would undo the other's move. With start.x 2 and position.x 6, t
    // = 0.25 gives x = 3.
    throwTweenCases_[0] = Tween::DoFloat(0.0f, 1.0f, time, [self, start, position](float t) {
        ItemDropBehaviour* item = self.Get();
        if (!item) return;
        Vec3 p = item->GetTransform().GetPosition();
        p.x = start.x + (position.x - start.x) * t;
        p.z = start.z + (position.z - start.z) * t;
        item->GetTransform().SetPosition(p);
    });
    if (!movementHorizontalCurve.IsEmpty()) throwTweenCases_[0].SetCurveEasing(movementHorizontalCurve);

    throwTweenCases_[1] = Tween::DoFloat(0.0f, 1.0f, time, [self, start, position](float t) {
        ItemDropBehaviour* item = self.Get();
        if (!item) return;
        Vec3 p = item->GetTransform().GetPosition();
        p.y = start.y + (position.y - start.y) * t;
        item->GetTransform().SetPosition(p);
    });
    if (!movementVerticalCurve.IsEmpty()) throwTweenCases_[1].SetCurveEasing(movementVerticalCurve);
    // Both tweens last `time` seconds, so the end of the vertical one stands for the landing of
    // the whole throw.
    throwTweenCases_[1].OnComplete([self] {
        if (ItemDropBehaviour* item = self.Get()) item->OnLanded();
    });
}

void ItemDropBehaviour::OnLanded() {
    if (Animator* animator = animator_.Get()) animator->SetEnabled(true);
    if (GameObject* trail = trailObject_.Get()) trail->SetActive(true);
    Ref<ItemDropBehaviour> self(this);
    // A delay of 0 or less (obstacles and enemies pass -1) runs at once.
    availableCase_ = Tween::DelayedCall(availableToPickDelay_, [self] {
        ItemDropBehaviour* item = self.Get();
        if (!item || item->isPicked_) return;
        if (Collider* trigger = item->triggerRef_.Get()) trigger->SetEnabled(true);
    });
}

// Does not wait for availableToPickDelay_: the item can be collected from this moment.
void ItemDropBehaviour::Drop() {
    if (Animator* animator = animator_.Get()) animator->SetEnabled(true);
    if (Collider* trigger = triggerRef_.Get()) trigger->SetEnabled(true);
}

bool ItemDropBehaviour::IsCollectable() const {
    const Collider* trigger = triggerRef_.Get();
    return trigger && trigger->IsEnabled() && !isPicked_;
}

void ItemDropBehaviour::OnTriggerEnter(Collider& other) {
    if (!IsCollectable()) return;
    if (auto* character = other.GetGameObject().GetComponent<CharacterBehavior>()) Pick(character, true);
}

void ItemDropBehaviour::Pick(CharacterBehavior* character, bool moveToPlayer) {
    if (isPicked_) return;
    // Set before the flight starts, so a second member touching the item is turned away and the
    // drop pays once.
    isPicked_ = true;
    // A throw still running would fight the pick flight over the position, and a pending delay has
    // no trigger left to open.
    TweenExtensions::KillActive(throwTweenCases_);
    TweenExtensions::KillActive(availableCase_);
    if (Animator* animator = animator_.Get()) animator->SetEnabled(false);
    if (Collider* trigger = triggerRef_.Get()) trigger->SetEnabled(false);

    if (!moveToPlayer) {
        ItemDisable();
        return;
    }
    if (!character) {
        Collect(nullptr);
        return;
    }
    // The target is read once: the item flies to where the character stood at the pick, at height
    // 0.625. Payment waits for the end of the flight, and Collect accepts null for a collector
    // that is gone by then.
    Vec3 target = character->GetTransform().GetPosition();
    target.y = kPickFlightHeight;
    Ref<ItemDropBehaviour> self(this);
    Ref<CharacterBehavior> collector(character);
    pickCase_ = Tween::DOMove(GetTransform(), target, kPickFlightTime).SetEasing(Ease::SineIn).OnComplete([self, collector] {
        if (ItemDropBehaviour* item = self.Get()) item->Collect(collector.Get());
    });
}

void ItemDropBehaviour::Collect(CharacterBehavior* character) {
    // ItemDisable leaves dropData_ untouched, so the payout below can still read it.
    ItemDisable();
    switch (dropData_.dropType) {
        case DropableItemType::Money: {
            CurrencyController::Add(dropData_.currencyType, dropData_.amount);
            if (character) character->OnMoneyPickedUp();
            if (const CurrencyDropSource* currency = Drop::FindCurrency(dropData_.currencyType)) {
                if (currency->pickUpSound.IsValid()) AudioController::PlaySound(currency->pickUpSound, 1.0f);
            }
            break;
        }
        case DropableItemType::Heal:
        {
            // The character may have died during the flight; its squad still gets the heal.
            PlayerBehavior* squad = character && character->GetPlayer() ? character->GetPlayer() : PlayerBehavior::Instance();
            if (squad) squad->AddHealth(static_cast<float>(dropData_.amount));
            if (AudioController::GetAudioClips().heal.IsValid()) {
                AudioController::PlaySound(AudioController::GetAudioClips().heal, 0.35f);
            }
            break;
        }
        case DropableItemType::None:
            // A drop without a type pays nothing and skips the collected event.
            return;
    }
    Drop::OnItemCollected().Invoke(dropData_);
}

void ItemDropBehaviour::ItemDisable() {
    if (clearedListener_ != 0) {
        PlayerBehavior::UnsubscribeFromOnCleared(clearedListener_);
        // Back to 0 so that the next Initialise subscribes again.
        clearedListener_ = 0;
    }
    KillTweens();
    // A destroyed item still gives up its subscription and tweens, but its game object must not be
    // touched; OnDestroy removes the mover itself.
    if (IsDestroyed()) return;
    GetGameObject().SetActive(false);
    RemoveMover();
}

void ItemDropBehaviour::KillTweens() {
    TweenExtensions::KillActive(throwTweenCases_);
    TweenExtensions::KillActive(availableCase_);
    TweenExtensions::KillActive(pickCase_);
}

void ItemDropBehaviour::OnDestroy() {
    KillTweens();
    if (clearedListener_ != 0) PlayerBehavior::UnsubscribeFromOnCleared(clearedListener_);
    RemoveMover();
}

}  // namespace Lumora
