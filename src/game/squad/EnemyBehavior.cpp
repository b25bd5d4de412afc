/*
 * Runs an enemy from Init, which fills it from its level record, through walking, firing and
 * taking hits, to Clear, which deactivates it and gives up its gun. Each physics step moves it and
 * then holds it at the squad's front line if a member stands in its way. A target detector's
 * trigger contact starts and stops the firing routine, whose volleys go through the loaded gun.
 * GetHit lowers the health and either shows a damage number or calls Die, which drops the loot and
 * starts a knock-back tween that ends in Clear. Init must succeed first, since LoadGun and Die
 * read the level record unchecked.
 */
#include "game/squad/EnemyBehavior.h"

#include "core/floatingtext/FloatingTextController.h"
#include "core/haptics/Haptic.h"
#include "core/pool/PoolManager.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/records/ContentData.h"
#include "game/records/DropData.h"
#include "game/records/GameplayState.h"
#include "game/records/LevelElementData.h"
#include "game/squad/CharacterGraphicsBehavior.h"
#include "game/squad/DamageNumberFormat.h"
#include "game/squad/FloatingTextBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/IDropSpawner.h"
#include "game/movement/MovementManager.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/ISkinsProvider.h"
#include "game/squad/PlayerBehavior.h"
#include "game/squad/TargetDetector.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VolumeOverlap.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Lumora {

void EnemyBehavior::Describe(FieldBuilder<EnemyBehavior>& fields) {
    fields.Field("animator", &EnemyBehavior::animator_)
        .Field("characterGraphicsBehavior", &EnemyBehavior::characterGraphicsBehavior_)
        .Field("enemyCollider", &EnemyBehavior::enemyCollider_)
        .Field("gunHolder", &EnemyBehavior::gunHolder_)
        .Field("enemyAnimationCallbackHandler", &EnemyBehavior::enemyAnimationCallbackHandler_)
        .Field("hitParticle", &EnemyBehavior::hitParticle_)
        .Field("weaponPlacementData", &EnemyBehavior::weaponPlacementData_);
}

// Also resets what an earlier life may have left behind, so the same object can be used again. A
// record of another type is refused before anything is changed.
void EnemyBehavior::Init(const AbstractLevelData* data) {
    const auto* enemyData = dynamic_cast<const EnemyLevelData*>(data);
    if (!enemyData) {
        Log::Error("You are trying to init EnemyBehavior with the wrong data!");
        return;
    }
    // Stored before LoadGun runs, because that reads the gun id from it.
    levelData_ = enemyData;
    health_ = Ref<HealthBehavior>(GetGameObject().GetComponent<HealthBehavior>());
    if (HealthBehavior* health = health_.Get()) {
        health->Initialise(enemyData->GetHealth());
        health->SetShowOnChange(true);
        health->SetHideOnFull(true);
    }
    damage_ = enemyData->GetDamage();
    GetTransform().SetPosition(enemyData->GetPosition());
    // Turned to face the squad, which comes from -Z.
    GetTransform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    RegisterMovement();
    LoadGun();
    StopShooting();
    volleyCount_ = 0;
    heldBySquad_ = false;
    // Forgets the last number, so the first hit of this life starts its own text and sum.
    floatingText_.Reset();
    flyingDamage_ = 0.0f;
    if (EnemyAnimationCallbackHandler* handler = enemyAnimationCallbackHandler_.Get()) handler->Init(this);
    // A knock-back still running from an earlier death would go on moving the enemy and then call
    // Clear on it.
    TweenExtensions::KillActive(disablingCase_);
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->Init();
    if (Collider* collider = enemyCollider_.Get()) collider->SetEnabled(true);
}

// The old gun goes first, so an enemy whose record names no gun ends up without one. In that case,
// or when no gun is supplied, the pose stays empty and SetShootingPose falls back to the default
// clip.
void EnemyBehavior::LoadGun() {
    ReleaseGun();
    std::string pose;
    const std::string& gunId = levelData_->GetGunId();
    if (gunId != EnemyLevelData::kNoGunId) {
        ISkinsProvider* skins = ISkinsProvider::Current();
        GunBehavior* gun = skins ? skins->GetGun(gunId) : nullptr;
        if (gun) {
            gunBehavior_ = Ref<GunBehavior>(gun);
            Transform& gunTransform = gun->GetTransform();
            gun->GetGameObject().SetParent(gunHolder_.Get(), false);
            if (FindWeaponPlacement(gunId)) {
                TransferWeaponData(gunId, gunTransform);
            } else {
                // ReleaseGun does not reset the local transform, so a gun without a placement
                // entry is put at the holder's origin explicitly.
                gunTransform.SetLocalPosition(Vec3());
                gunTransform.SetLocalRotation(Quat());
                gunTransform.SetLocalScale(Vec3::One());
            }
            // No modifiers: the range is the gun's multiplier, but never under 15.
            gun->RecalculateBulletRange({}, kMinBulletRange);
            if (const GunData* data = gun->GetData()) pose = data->GetPoseAnimation();
        }
    }
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->SetShootingPose(pose);
}

// Deactivates the gun under the pool's container instead of destroying it. Without a gun it does
// nothing, so LoadGun and Clear can call it at any time.
void EnemyBehavior::ReleaseGun() {
    GunBehavior* gun = gunBehavior_.Get();
    gunBehavior_.Reset();
    if (!gun) return;
    gun->GetGameObject().SetParent(PoolManager::DefaultContainer(), false);
    gun->GetGameObject().SetActive(false);
}

void EnemyBehavior::SetMoveSpeed(bool isMoving, float moveSpeed) {
    OppositeMover::SetMoveSpeed(isMoving, moveSpeed);
    // An enemy held by the squad keeps its movement setting but shows no walking; HoldAtSquad
    // brings the walk back when the hold ends.
    SetWalking(isMoving && !heldBySquad_);
}

void EnemyBehavior::SetWalking(bool walking) {
    if (Animator* animator = animator_.Get()) animator->SetFloat(MOVEMENT_SPEED, walking ? 1.0f : 0.0f);
}

void EnemyBehavior::MoveOnPhysicsStep(float stepSeconds) {
    // The move comes first, so that the hold corrects the position reached in this same step.
    OppositeMover::MoveOnPhysicsStep(stepSeconds);
    HoldAtSquad();
}

// Compares the enemy's near face (its lowest z) with the farthest face of the members it has not
// yet passed. Only a member overlapping its lane can block it, but the line it is held at takes in
// members of other lanes too. The hold is worked out afresh in every step, so it ends by itself
// when the blocking members are gone.
void EnemyBehavior::HoldAtSquad() {
    const Collider* own = enemyCollider_.Get();
    const PlayerBehavior* squad = PlayerBehavior::Instance();
    bool held = false;
    // A dying enemy is knocked back, and nothing holds it outside play.
    if (own && own->IsEnabled() && squad && levelData_ && !IsDying() && MovementManager::IsGameplayActive()) {
        const Aabb mine = ComputeBounds(own->ComputeWorldVolume());
        const float middle = (mine.min.z + mine.max.z) * 0.5f;
        // Farther than any member's volume reaches from its centre: no bounds needed.
        constexpr float kMemberReach = 2.0f;
        bool blocked = false;
        // Starting at the enemy's own face means that members lying wholly nearer the squad's side
        // never pull the line back.
        float front = mine.min.z;
        for (const Ref<CharacterBehavior>& member : squad->GetCharacterRefs()) {
            const CharacterBehavior* character = member.Get();
            // With the enemy's face at z 10, a member at z 7 is skipped because 7 + 2 is below 10,
            // while one at 8.5 is measured.
            if (!character || character->GetTransform().GetPosition().z + kMemberReach < mine.min.z) continue;
            const Collider* body = character->GetCollider();
            if (!body || !body->IsEnabled()) continue;
            const Aabb theirs = ComputeBounds(body->ComputeWorldVolume());
            // One that has got past it (its middle beyond the enemy's) neither stops nor pushes it.
            if ((theirs.min.z + theirs.max.z) * 0.5f >= middle) continue;
            front = std::max(front, theirs.max.z);
            // In its way: more than grazing it side by side.
            blocked = blocked || (theirs.max.x - kLaneOverlap >= mine.min.x && theirs.min.x + kLaneOverlap <= mine.max.x);
        }
        // It stops at the squad's front line, also where its lane meets a flank: standing
        // there it is in the squad's sight, and fights face to face with the front row.
        held = blocked && front - kContactOverlap > mine.min.z;
        if (held) {
            Vec3 position = GetTransform().GetPosition();
            // With the face at 9.8 and the front at 10, the enemy is pushed back by 0.2 less the
            // contact overlap. The cap spreads a deep overlap over several steps instead of making
            // the enemy jump.
            position.z += std::min(front - kContactOverlap - mine.min.z, kMaxPushPerStep);
            GetTransform().SetPosition(position);
        }
    }
    // The animator is touched only when the hold begins or ends, not in every step.
    if (held != heldBySquad_) {
        heldBySquad_ = held;
        SetWalking(isMoving_ && !held);
    }
}

void EnemyBehavior::OnTriggerEnter(Collider& other) {
    // Contacts with anything but a target detector are ignored, and an enemy without a gun never
    // starts the routine.
    if (!gunBehavior_ || !other.GetGameObject().GetComponent<TargetDetector>()) return;
    StartShooting();
}

void EnemyBehavior::OnTriggerExit(Collider& other) {
    if (other.GetGameObject().GetComponent<TargetDetector>()) StopShooting();
}

void EnemyBehavior::StartShooting() {
    // A handle that is still set means firing has already begun, so a second contact cannot double
    // the rate.
    if (!shootingRoutine_.IsEmpty() || IsDestroyed()) return;
    shootingRoutine_ = StartRoutine(ShootingRoutine());
}

void EnemyBehavior::StopShooting() {
    if (IsDestroyed() || shootingRoutine_.IsEmpty()) return;
    StopRoutine(shootingRoutine_);
    // Emptied so that the next StartShooting is let through.
    shootingRoutine_ = {};
}

Routine EnemyBehavior::ShootingRoutine() {
    // No wait before the first volley: it leaves the moment the detector touches the enemy.
    for (;;) {
        // Outside active play the volley is skipped, not saved up: the loop waits a full interval
        // and looks again.
        if (GameplayState::IsActive()) {
            if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->PlayShootingImpactAnimation();
            FireVolley();
        }
        // Read anew in each round. A rate of 2 gives a wait of 0.5 s; the test below also keeps a
        // zero rate out of the division.
        const float fireRate = levelData_ ? levelData_->GetFireRate() : 0.0f;
        // A rate of 0 or less fires the first volley only.
        if (!(fireRate > 0.0f)) co_return;
        co_await WaitSeconds{1.0 / fireRate};
    }
}

// Entry for the animation callback; it fires at once, independently of the routine's timing.
void EnemyBehavior::Shoot() { FireVolley(); }

void EnemyBehavior::FireVolley() {
    GunBehavior* gun = gunBehavior_.Get();
    if (!gun) return;
    ++volleyCount_;
    gun->Shoot(damage_, false);
}

// The depleted check at the top means later hits cannot start a second death before Init refills
// the health. The killing hit goes straight to Die, so it shows no damage number and no impact
// animation.
void EnemyBehavior::GetHit(float damage, const Vec3& /*hitPoint*/, float /*gunModifier*/) {
    HealthBehavior* health = health_.Get();
    // Dead (or never initialised): nothing more to take.
    if (!health || health->IsDepleted() || !levelData_) return;
    health->Subtract(damage);
    if (ParticleSystem* particle = hitParticle_.Get()) particle->Play();
    if (health->IsDepleted()) {
        Die();
        return;
    }
    ShowDamage(damage);
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->PlayShootingImpactAnimation();
}

// Hits in quick succession share one text that shows their sum. A hit of 2.5 followed within the
// merge time by one of 1.25 turns "-2.5" into "-3.8", as 3.75 rounds to the even tenth. Each
// merged hit restarts the time window.
void EnemyBehavior::ShowDamage(float damage) {
    const double now = GetWorld().GetTime().CurrentTime();
    FloatingTextBehavior* text = floatingText_.Get();
    // A text that already went back to its pool may be lent to someone else: start a new one.
    if (text && text->GetGameObject().IsActiveSelf() && now - lastTimeFloatingText_ < kDamageMergeTime) {
        flyingDamage_ += damage;
        text->SetText("-" + FormatOneDecimal(flyingDamage_));
        lastTimeFloatingText_ = now;
        return;
    }
    flyingDamage_ = damage;
    FloatingTextBaseBehavior* spawned = FloatingTextController::SpawnFloatingText(
        kDamageTextName, "-" + FormatOneDecimal(damage), GetTransform().GetPosition() + Vec3(0.0f, kDamageTextHeight, 0.0f),
        Quat(), 1.0f, Color::Red());
    // If nothing was spawned, or a text of another type, the reference is empty and the next hit
    // spawns a new one.
    floatingText_ = Ref<FloatingTextBehavior>(dynamic_cast<FloatingTextBehavior*>(spawned));
    lastTimeFloatingText_ = now;
}

// Drops are placed first, at the spot where the enemy was hit and not where the knock-back carries
// it. The object stays active during the tween, and Clear follows when that completes.
void EnemyBehavior::Die() {
    IDropSpawner* drops = IDropSpawner::Current();
    if (drops && levelData_->GetDropType() != DropableItemType::None) {
        DropData dropData;
        dropData.dropType = levelData_->GetDropType();
        dropData.currencyType = levelData_->GetDropCurrencyType();
        dropData.amount = static_cast<int32_t>(levelData_->GetDropItemValue());  // the fraction is dropped
        const Vec3 position = GetTransform().GetPosition();
        for (int32_t i = 0; i < levelData_->GetDropItemsCount(); ++i) {
            drops->DropItem(dropData, position);
        }
    }
    // Taken off the mover before the tween starts, so that the two do not both set the position.
    RemoveMover();
    StopShooting();
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->PlayDyingAnimation();
    // The callback holds a reference and not a bare pointer, because the enemy may be destroyed
    // before the tween ends.
    Ref<EnemyBehavior> self(this);
    // Knocked back along the road, away from the squad.
    disablingCase_ = Tween::DOMove(GetTransform(), GetTransform().GetPosition() + Vec3(0.0f, 0.0f, kKnockBackDistance),
                                   kKnockBackTime)
                         .SetEasing(Ease::QuintOut)
                         .OnComplete([self] {
                             if (EnemyBehavior* enemy = self.Get()) enemy->Clear();
                         });
    // With the collider off the dying body no longer blocks or meets anything; Clear turns it on
    // again for the next use.
    if (Collider* collider = enemyCollider_.Get()) collider->SetEnabled(false);
    Haptic::Play(Haptic::HAPTIC_LIGHT);
}

// Reached from the knock-back's completion, after Die has already removed the mover and stopped
// the firing, or called directly on a living enemy. The steps shared with Die must therefore
// tolerate being repeated.
void EnemyBehavior::Clear() {
    RemoveMover();
    StopShooting();
    TweenExtensions::KillActive(disablingCase_);
    // The scene object is left alone once destruction has begun.
    if (IsDestroyed()) return;
    GetGameObject().SetActive(false);
    ReleaseGun();
    if (Collider* collider = enemyCollider_.Get()) collider->SetEnabled(true);
}

void EnemyBehavior::OnDestroy() {
    // Ends a knock-back that would otherwise outlive the transform it moves.
    TweenExtensions::KillActive(disablingCase_);
    RemoveMover();
}

void EnemyAnimationCallbackHandler::OnGunShot() {
    // Does nothing while no enemy is set or once that enemy is gone.
    if (EnemyBehavior* enemy = enemy_.Get()) enemy->Shoot();
}

}  // namespace Lumora
