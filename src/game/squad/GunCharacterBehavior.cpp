/*
 * Drives a squad member whose own Animator shows running, firing, hits and death through the
 * parameters named in the header. Every animator call checks the Ref first, so a character without
 * one goes through the same steps unposed. Die starts a delayed call held in fallCase_, and that
 * handle doubles as the falling state: while it is active a further death is ignored. Init, Clear
 * and OnDestroy kill it, so no clear from an earlier death stays pending.
 */
#include "game/squad/GunCharacterBehavior.h"

#include "core/tween/Tween.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void GunCharacterBehavior::Describe(FieldBuilder<GunCharacterBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("animator", &GunCharacterBehavior::animator_);
}

void GunCharacterBehavior::Init(PlayerBehavior* player, GameObject* formationPosition, float maxHealth) {
    CharacterBehavior::Init(player, formationPosition, maxHealth);
    fallCase_.Kill();
}

void GunCharacterBehavior::EnableMovingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetFloat(MOVEMENT_SPEED_FLOAT, 1.0f);
}

void GunCharacterBehavior::DisableMovingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetFloat(MOVEMENT_SPEED_FLOAT, 0.0f);
}

void GunCharacterBehavior::PlayShootingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(IMPACT_TRIGGER);
}

void GunCharacterBehavior::PlayGetHitAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(IMPACT_TRIGGER);
}

void GunCharacterBehavior::OnFiringChanged(bool firing) {
    if (Animator* animator = animator_.Get()) animator->SetBool(SHOOTING_BOOL, firing);
}

void GunCharacterBehavior::Die() {
    // A second death during the fall ends here, so the squad is told once and the fall time does
    // not start over.
    if (fallCase_.IsActive()) return;
    if (PlayerBehavior* player = GetPlayer()) player->OnCharacterDied(*this);
    DisableCollider();
    StopShooting();
    if (Animator* animator = animator_.Get()) {
        animator->SetFloat(MOVEMENT_SPEED_FLOAT, 0.0f);
        animator->SetTrigger(DYING_TRIGGER);
    }
    // The delayed call holds a Ref rather than a bare pointer, so it does nothing if the character
    // is gone when it fires.
    Ref<GunCharacterBehavior> self(this);
    fallCase_ = Tween::DelayedCall(kFallSeconds, [self] {
        if (GunCharacterBehavior* character = self.Get()) character->Clear();
    });
}

void GunCharacterBehavior::Clear() {
    fallCase_.Kill();
    CharacterBehavior::Clear();
}

void GunCharacterBehavior::OnDestroy() {
    fallCase_.Kill();
    CharacterBehavior::OnDestroy();
}

}  // namespace Lumora
