#pragma once

#include "game/squad/CharacterBehavior.h"

namespace Lumora {

class Animator;

// A squad member that is a gun on its own (no figure): its Animator gets the trigger "Impact"
// for each shot and each hit it survives.
//
// Authored: the base fields and animator.
class GunCharacterBehavior : public CharacterBehavior {
public:
    static constexpr const char* IMPACT_TRIGGER = "Impact";

    static void Describe(FieldBuilder<GunCharacterBehavior>& fields);

    void PlayShootingAnimation() override;
    void PlayGetHitAnimation() override;

    Animator* GetAnimator() const { return animator_.Get(); }

private:
    Ref<Animator> animator_;
};

}  // namespace Lumora
