#pragma once

#include "core/tween/TweenCase.h"
#include "game/squad/CharacterBehavior.h"

namespace Lumora {

class CharacterGraphicsBehavior;

// A squad member drawn as an animated figure. Its graphics run, aim with the gun's pose, recoil
// and flash red as its catalogue record's shooting-impact type says, and play dying. A dying
// humanoid leaves the squad at once but lies on the road for kDyingSeconds before it clears
// itself; meanwhile its collider is off, so the body takes nothing (or the squad clears it first).
//
// Authored: the base fields and characterGraphicsBehavior.
class HumanoidCharacterBehavior : public CharacterBehavior {
public:
    static constexpr float kDyingSeconds = 3.0f;

    static void Describe(FieldBuilder<HumanoidCharacterBehavior>& fields);

    void Init(PlayerBehavior* player, GameObject* formationPosition, float maxHealth) override;
    void LoadGun() override;
    void EnableMovingAnimation() override;
    void DisableMovingAnimation() override;
    void PlayShootingAnimation() override;
    void PlayGetHitAnimation() override;
    void Die() override;
    void Clear() override;

    CharacterGraphicsBehavior* GetGraphics() const { return characterGraphicsBehavior_.Get(); }
    bool IsDying() const { return disablingCase_.IsActive(); }

protected:
    void OnDestroy() override;
    // "Shooting" on while the firing routine runs, so the figure holds its aim.
    void OnFiringChanged(bool firing) override;

private:
    Ref<CharacterGraphicsBehavior> characterGraphicsBehavior_;
    TweenCase disablingCase_;
};

}  // namespace Lumora
