/*
 * Runs one squad member: it follows a formation slot, holds a gun obtained from the skins
 * provider, fires it from a coroutine and trades health with obstacles and enemies on contact.
 * Init belongs before SetData, because LoadGun asks only the player stored by Init to recalculate
 * the stats. The gun's multipliers feed damage and fire rate, so a change of gun leads to a
 * recalculation. Death goes through LeaveSquad, which tells the player, and then Clear, which
 * gives the gun back, stops the firing and destroys the object.
 */
#include "game/squad/CharacterBehavior.h"

#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "core/pool/PoolManager.h"
#include "core/tween/Tween.h"
#include "game/records/ContentData.h"
#include "game/records/GameplayState.h"
#include "game/records/PhysicsLayer.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/IObstacle.h"
#include "game/squad/ISkinsProvider.h"
#include "game/squad/ITargetable.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <string>

namespace Lumora {

CharacterBehavior::CharacterBehavior() = default;
CharacterBehavior::~CharacterBehavior() = default;

void CharacterBehavior::Describe(FieldBuilder<CharacterBehavior>& fields) { DescribeBase(fields); }

void CharacterBehavior::Awake() {
    if (HealthBehavior* health = healthBehavior_.Get()) {
        health->SetShowOnChange(true);
        health->SetHideOnFull(true);
    }
    // The collider stays off until Init, so that a figure without its slot and health yet meets
    // nothing.
    DisableCollider();
}

void CharacterBehavior::OnDestroy() { formationCase_.Kill(); }

void CharacterBehavior::Init(PlayerBehavior* player, GameObject* formationPosition, float maxHealth) {
    player_ = Ref<PlayerBehavior>(player);
    hasDied_ = false;
    formationPosition_ = Ref<GameObject>(formationPosition);
    oldFormationPosition_.Reset();
    isFormationPositionChanging_ = false;
    formationT_ = 0.0f;
    formationCase_.Kill();
    if (formationPosition) GetTransform().SetPosition(formationPosition->GetTransform().GetPosition());
    if (HealthBehavior* health = healthBehavior_.Get()) {
        health->Initialise(maxHealth);
        health->Restore();
    }
    EnableCollider();
}

void CharacterBehavior::SetData(const CharacterData* data) {
    data_ = data;
    LoadGun();
}

// A locked gun wins over the squad's current one. An early return leaves the character without a
// gun, and both gun multipliers then count as 1.
void CharacterBehavior::LoadGun() {
    // A gun still held would stay shown under the holder and never go back to its pool.
    ReleaseGun();
    std::string gunId;
    if (data_ && data_->IsGunLocked()) {
        gunId = data_->GetLockedGunId();
    } else if (PlayerBehavior* player = player_.Get() ? player_.Get() : PlayerBehavior::Instance()) {
        gunId = player->GetGunId();
    }
    // No gun id at all: the catalogue has no default gun, which the skins manager has reported.
    if (gunId.empty()) return;
    ISkinsProvider* skins = ISkinsProvider::Current();
    GunBehavior* gun = skins ? skins->GetGun(gunId) : nullptr;
    if (!gun) return;
    gun_ = Ref<GunBehavior>(gun);
    GameObject* holder = gunHolder_.Get() ? gunHolder_.Get() : &GetGameObject();
    gun->GetGameObject().SetParent(holder, false);
    Transform& gunTransform = gun->GetTransform();
    const GunData* gunData = gun->GetGunData();
    if (gunData && FindWeaponPlacement(gunData->GetId())) {
        TransferWeaponData(gunData->GetId(), gunTransform);
    } else {
        // A gun that was in use before may still have the transform of its last placement, so one
        // without a placement entry is reset to the holder's origin, unturned and at scale 1.
        gunTransform.SetLocalPosition(Vec3());
        gunTransform.SetLocalRotation(Quat());
        gunTransform.SetLocalScale(Vec3::One());
    }
    // A starting value from the gun alone; the player's recalculation, when there is a player,
    // applies the squad's modifiers on top.
    fireRate_ = GunFireRateMultiplier();
    if (PlayerBehavior* player = player_.Get()) player->RecalculateStatsForCharacter(*this);
}

void CharacterBehavior::ReinitGun() {
    ReleaseGun();
    LoadGun();
}

// Parks the gun under the pool's container, so that destroying the character does not take the gun
// along. The reference is dropped first, which makes a repeated call do nothing.
void CharacterBehavior::ReleaseGun() {
    GunBehavior* gun = gun_.Get();
    gun_.Reset();
    if (!gun) return;
    gun->GetGameObject().SetParent(PoolManager::DefaultContainer(), false);
    gun->GetGameObject().SetActive(false);
}

float CharacterBehavior::GunDamageMultiplier() const {
    const GunBehavior* gun = gun_.Get();
    const GunData* data = gun ? gun->GetGunData() : nullptr;
    return data ? data->GetDamageMultiplier() : 1.0f;
}

float CharacterBehavior::GunFireRateMultiplier() const {
    const GunBehavior* gun = gun_.Get();
    const GunData* data = gun ? gun->GetGunData() : nullptr;
    return data ? data->GetFireRateMultiplier() : 1.0f;
}

void CharacterBehavior::RecalculateBulletRange(const std::vector<StatModifier>& modifiers, float minRange) {
    if (GunBehavior* gun = gun_.Get()) gun->RecalculateBulletRange(modifiers, minRange);
}

void CharacterBehavior::RecalculateDamage(const std::vector<StatModifier>& modifiers, float minDamage) {
    // The gun scales the folded modifiers before the lower bound applies: a fold of 20 with a gun
    // multiplier of 1.5 gives 30, which a minDamage of 40 would raise to 40.
    damage_ = std::max(StatModifier::Fold(modifiers, 0.0f) * GunDamageMultiplier(), minDamage);
}

void CharacterBehavior::RecalculateFireRate(const std::vector<StatModifier>& modifiers, float minFireRate) {
    const float previous = fireRate_;
    fireRate_ = std::max(StatModifier::Fold(modifiers, 0.0f) * GunFireRateMultiplier(), minFireRate);
    // The running routine may be inside a wait computed from the old rate, so it is restarted to
    // make the new one count at once. An unchanged rate is left alone, since a restart brings a
    // shot one frame later.
    if (fireRate_ != previous && IsShooting()) {
        StopShooting();
        StartShooting();
    }
}

// Starts a slide to another slot. The tween only drives formationT_; the character itself moves
// when UpdatePosition is called and blends the two slots.
void CharacterBehavior::ChangeFormationPosition(GameObject* newFormationPosition) {
    oldFormationPosition_ = formationPosition_;
    isFormationPositionChanging_ = true;
    formationPosition_ = Ref<GameObject>(newFormationPosition);
    formationT_ = 0.0f;
    // A slide that starts during another starts from the slot the other was heading to.
    formationCase_.Kill();
    // The callbacks hold a Ref instead of this, so a tween that fires after the character is gone
    // finds null and does nothing.
    Ref<CharacterBehavior> self(this);
    formationCase_ = Tween::DoFloat(0.0f, 1.0f, kSlideSeconds, [self](float t) {
                         if (CharacterBehavior* c = self.Get()) c->formationT_ = t;
                     })
                         .SetEasing(Ease::SineInOut)
                         .OnComplete([self] {
                             CharacterBehavior* c = self.Get();
                             if (!c) return;
                             c->oldFormationPosition_.Reset();
                             c->isFormationPositionChanging_ = false;
                             c->formationT_ = 0.0f;
                         });
}

void CharacterBehavior::UpdatePosition(const Vec3& shift) {
    GameObject* slot = formationPosition_.Get();
    if (!slot) return;
    Vec3 position = slot->GetTransform().GetPosition();
    GameObject* old = oldFormationPosition_.Get();
    if (isFormationPositionChanging_ && old) {
        const float t = std::clamp(formationT_, 0.0f, 1.0f);
        const Vec3 from = old->GetTransform().GetPosition();
        // Both slots are read anew on each call, so the slide keeps up with a moving formation.
        // From x = 0 to x = 4 at t = 0.25 the character stands at x = 1.
        position = from + (position - from) * t;
    }
    GetTransform().SetPosition(position + shift);
}

// Works by filling the health, because Awake set the bar to hide when full. A maximum of 0 is
// first replaced by 1, so that there is something to fill.
void CharacterBehavior::DisableHealthbar() {
    HealthBehavior* health = healthBehavior_.Get();
    if (!health) return;
    if (health->GetMaxHealth() == 0.0f) health->Initialise(1.0f);
    health->Restore();
}

void CharacterBehavior::StartShooting() {
    if (IsShooting()) return;
    shootingRoutine_ = StartRoutine(FiringRoutine());
    OnFiringChanged(true);
}

void CharacterBehavior::StopShooting() {
    // Tests the handle instead of IsShooting, so that a routine the scheduler no longer runs is
    // still cleared and reported as stopped.
    if (shootingRoutine_.IsEmpty()) return;
    StopRoutine(shootingRoutine_);
    shootingRoutine_ = {};
    OnFiringChanged(false);
}

bool CharacterBehavior::IsShooting() const {
    return !shootingRoutine_.IsEmpty() && GetWorld().GetScheduler().IsRunning(shootingRoutine_);
}

Routine CharacterBehavior::FiringRoutine() {
    // The first shot comes a frame after the start, and the damage is read only then.
    co_await WaitFrames{1};
    for (;;) {
        // While gameplay is inactive the loop keeps its rhythm and skips just the shot, so firing
        // resumes without another StartShooting.
        if (GameplayState::IsActive()) {
            PlayShootingAnimation();
            if (GunBehavior* gun = gun_.Get()) gun->Shoot(damage_, true);
            AudioController::GetAudioClips().shotClipHandler.Play();
        }
        // The rate is kept at its lower bound once recalculated; a gun authored with a zero
        // multiplier must not stall the loop on an infinite wait.
        co_await WaitSeconds{1.0 / std::max(fireRate_, 0.01f)};
    }
}

float CharacterBehavior::GetCurrentHealth() const {
    const HealthBehavior* health = healthBehavior_.Get();
    return health ? health->GetCurrentHealth() : 0.0f;
}

void CharacterBehavior::TakeDamage(float damage, const Vec3& /*hitPoint*/) {
    if (isImmortal_) return;
    if (ParticleSystem* particle = hitParticle_.Get()) particle->Play();
    HealthBehavior* health = healthBehavior_.Get();
    if (health) health->Subtract(damage);
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    // A character without a health component dies from its first hit, whatever the damage.
    if (!health || health->IsDepleted()) {
        Die();
    } else {
        PlayGetHitAnimation();
    }
}

void CharacterBehavior::AddHealth(const StatModifier& modifier) {
    HealthBehavior* health = healthBehavior_.Get();
    if (!health) return;
    health->SetHealth(modifier.ApplyValue(health->GetCurrentHealth()));
    // A modifier can take health as well as give it, so an emptied health ends in Die here too,
    // without the particle and haptic of TakeDamage.
    if (health->IsDepleted()) Die();
}

void CharacterBehavior::AddHealth(float value) {
    if (HealthBehavior* health = healthBehavior_.Get()) health->Add(value);
}

void CharacterBehavior::Die() {
    LeaveSquad();
    Clear();
}

// The flag, the collider and the player reference change before the player is told, so
// OnCharacterDied already sees a dead character that takes no contacts and no longer points back
// to the player.
void CharacterBehavior::LeaveSquad() {
    hasDied_ = true;
    DisableCollider();
    PlayerBehavior* player = player_.Get();
    player_.Reset();
    if (player) player->OnCharacterDied(*this);
}

void CharacterBehavior::Clear() {
    // Die comes here after OnCharacterDied, whose reaction may already have destroyed the object;
    // a second pass must not touch it.
    if (IsDestroyed() || GetGameObject().IsDestroyed()) return;
    ReleaseGun();
    StopShooting();
    if (HealthBehavior* health = healthBehavior_.Get()) health->Restore();
    GetWorld().Destroy(GetGameObject());
}

void CharacterBehavior::EnableCollider() {
    if (Collider* collider = characterCollider_.Get()) collider->SetEnabled(true);
}

void CharacterBehavior::DisableCollider() {
    if (Collider* collider = characterCollider_.Get()) collider->SetEnabled(false);
}

void CharacterBehavior::OnMoneyPickedUp() {
    if (ParticleSystem* particle = moneyPickupParticle_.Get()) particle->Play();
}

void CharacterBehavior::OnTriggerEnter(Collider& other) {
    GameObject& body = other.GetGameObject();
    if (!IsOnLayer(body, PhysicsLayer::Obstacle) || !body.GetComponent<ITargetable>()) return;
    // The obstacle interface is asked first, so a body with both components is handled as an
    // obstacle.
    if (IObstacle* obstacle = body.GetComponent<IObstacle>()) {
        HitObstacle(*obstacle);
    } else if (EnemyBehavior* enemy = body.GetComponent<EnemyBehavior>()) {
        HitEnemy(*enemy);
    }
    // Any other target (a gate) is only shot at.
}

void CharacterBehavior::HitObstacle(IObstacle& obstacle) {
    // Both healths are read before either side changes.
    const float obstacleHealth = obstacle.GetHealth();
    // With 50 own health against an obstacle of 30, the character is hit for 30 and the obstacle
    // is destroyed. With 30 against 50, the character is hit for 50 and the obstacle for 30. Equal
    // healths take the GetHit branch.
    const float ownHealth = GetCurrentHealth();
    const Vec3 position = GetTransform().GetPosition();
    TakeDamage(obstacleHealth, position);
    // The obstacle is a pooled level element: it is still there whatever the damage did here.
    if (obstacleHealth >= ownHealth) {
        // A contact, not a shot: the obstacle tells the two apart. No one collects its drops here.
        obstacle.GetHit(ownHealth, position, static_cast<CharacterBehavior*>(nullptr));
    } else {
        // The character had more health than the obstacle, so it outlives the contact and can be
        // passed on as the one that broke it.
        obstacle.Destroy(this);
    }
}

void CharacterBehavior::HitEnemy(EnemyBehavior& enemy) {
    // The enemy's health is the component on its object (the enemy takes it at its Init).
    const HealthBehavior* enemyHealth = enemy.GetGameObject().GetComponent<HealthBehavior>();
    // Taken before GetHit, which may lower it: with 60 own health against 40, the enemy is hit for
    // 60 and the character for the full 40. An enemy without a health component deals 0.
    const float theirs = enemyHealth ? enemyHealth->GetCurrentHealth() : 0.0f;
    const float ownHealth = GetCurrentHealth();
    const Vec3 position = GetTransform().GetPosition();
    enemy.GetHit(ownHealth, position, 1.0f);
    TakeDamage(theirs, position);
}

}  // namespace Lumora
