/*
 * Turns squad events into calls on a graphics component: running, aiming, recoil, the red flash
 * and dying. What a shot looks like depends on two records, the character's for the kind of impact
 * and the gun's for its distance, duration and curve. Death is split in time: Die acts at once and
 * leaves Clear to a delayed call in disablingCase_, which IsDying also reads. The graphics Ref may
 * be empty, and each use checks it.
 */
#include "game/squad/HumanoidCharacterBehavior.h"

#include "core/tween/Tween.h"
#include "game/records/ContentData.h"
#include "game/squad/CharacterGraphicsBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

namespace {

// Null both for no gun and for a gun without a record, so callers need one check.
const GunData* GunDataOf(const GunBehavior* gun) { return gun ? gun->GetGunData() : nullptr; }

}  // namespace

void HumanoidCharacterBehavior::Describe(FieldBuilder<HumanoidCharacterBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("characterGraphicsBehavior", &HumanoidCharacterBehavior::characterGraphicsBehavior_);
}

void HumanoidCharacterBehavior::Init(PlayerBehavior* player, GameObject* formationPosition, float maxHealth) {
    CharacterBehavior::Init(player, formationPosition, maxHealth);
    // A character initialised again must not be cleared by the delayed call of its earlier death.
    disablingCase_.Kill();
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->Init();
}

void HumanoidCharacterBehavior::LoadGun() {
    // The base loads the gun first, because the pose below is read from the gun then carried.
    CharacterBehavior::LoadGun();
    CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get();
    if (!graphics) return;
    const GunData* gunData = GunDataOf(GetGunBehavior());
    // Without a gun record the pose is set to an empty name rather than left at the previous
    // gun's.
    graphics->SetShootingPose(gunData ? gunData->GetPoseAnimation() : std::string());
}

void HumanoidCharacterBehavior::EnableMovingAnimation() {
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->EnableMovingAnimation();
}

void HumanoidCharacterBehavior::DisableMovingAnimation() {
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->DisableMovingAnimation();
}

void HumanoidCharacterBehavior::PlayShootingAnimation() {
    CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get();
    const CharacterData* data = GetData();
    if (!graphics || !data) return;
    const ShootingImpactType impact = data->GetShootingImpactType();
    if (impact == ShootingImpactType::Shift || impact == ShootingImpactType::Both) {
        // The shift needs the gun's numbers and is skipped without them; with Both, the animation
        // below still plays.
        if (const GunData* gunData = GunDataOf(GetGunBehavior())) {
            graphics->DoShootingImpact(gunData->GetShootingImpactDistance(), gunData->GetShootingImpactDuration(),
                                       gunData->GetShootingImpactCurve());
        }
    }
    if (impact == ShootingImpactType::Animation || impact == ShootingImpactType::Both) {
        graphics->PlayShootingImpactAnimation();
    }
}

void HumanoidCharacterBehavior::PlayGetHitAnimation() {
    // A hit reuses the recoil of a shot, so it follows the same impact type. The red overlay is
    // separate and shows even when the recoil is skipped for want of a character record.
    PlayShootingAnimation();
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->DoRedOverlayColor();
}

void HumanoidCharacterBehavior::Die() {
    Log::Info("Die() method called for character: " + GetGameObject().GetName());
    LeaveSquad();
    Log::Info("Playing dying animation...");
    if (CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get()) graphics->PlayDyingAnimation();
    Log::Info("Stopping shooting...");
    StopShooting();
    Log::Info("Setting up delayed call for Clear()...");
    // A second death schedules a second clear without cancelling the first: the first to fire
    // clears the character and cancels whichever is then pending. The handle keeps a dead
    // character from being touched by a clear that fires late.
    Ref<HumanoidCharacterBehavior> self(this);
    disablingCase_ = Tween::DelayedCall(kDyingSeconds, [self] {
        HumanoidCharacterBehavior* character = self.Get();
        if (!character) return;
        Log::Info("Delayed call for Clear() triggered.");
        character->Clear();
    });
    // The 3 in this text is written by hand and has to change together with kDyingSeconds.
    Log::Info("Clear() will be called in 3 seconds.");
}

void HumanoidCharacterBehavior::Clear() {
    // When the squad clears the body early, this stops the pending call from clearing the
    // character a second time.
    disablingCase_.Kill();
    CharacterBehavior::Clear();
}

void HumanoidCharacterBehavior::OnFiringChanged(bool firing) {
    CharacterGraphicsBehavior* graphics = characterGraphicsBehavior_.Get();
    if (!graphics) return;
    if (firing) {
        graphics->StartShootingAnimation();
    } else {
        graphics->StopShootingAnimation();
    }
}

void HumanoidCharacterBehavior::OnDestroy() {
    // Killed before the base teardown, so no delayed clear stays scheduled for a destroyed
    // character.
    disablingCase_.Kill();
    CharacterBehavior::OnDestroy();
}

}  // namespace Lumora
