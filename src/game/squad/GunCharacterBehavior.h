#pragma once

#include "core/tween/TweenCase.h"
#include "game/squad/CharacterBehavior.h"

namespace Lumora {

class Animator;

// A squad member without a CharacterGraphicsBehavior (the robot): its own Animator gets the
// trigger "Impact" for each shot and each hit it survives. Its figure's poses read the same
// parameters a humanoid's do: "Movement Speed" while the squad runs, "Shooting" while it fires,
// and "Dying", after which it lies for kFallSeconds before it is cleared. The squad forgets it
// and its collider goes off at the moment of death, as for any gun character.
//
// Authored: the base fields and animator.
class GunCharacterBehavior : public CharacterBehavior {
public:
    static constexpr const char* IMPACT_TRIGGER = "Impact";
    static constexpr const char* MOVEMENT_SPEED_FLOAT = "Movement Speed";
    static constexpr const char* SHOOTING_BOOL = "Shooting";
    static constexpr const char* DYING_TRIGGER = "Dying";
    static constexpr float kFallSeconds = 1.0f;

    static void Describe(FieldBuilder<GunCharacterBehavior>& fields);

    void Init(PlayerBehavior* player, GameObject* formationPosition, float maxHealth) override;
    void EnableMovingAnimation() override;
    void DisableMovingAnimation() override;
    void PlayShootingAnimation() override;
    void PlayGetHitAnimation() override;
    void Die() override;
    void Clear() override;

    Animator* GetAnimator() const { return animator_.Get(); }
    bool IsFalling() const { return fallCase_.IsActive(); }

protected:
    void OnFiringChanged(bool firing) override;
    void OnDestroy() override;

private:
    Ref<Animator> animator_;
    TweenCase fallCase_;
};

}  // namespace Lumora
