#include "game/squad/GunCharacterBehavior.h"

#include "game/squad/HealthBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Animator.h"

namespace Lumora {

void GunCharacterBehavior::Describe(FieldBuilder<GunCharacterBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("animator", &GunCharacterBehavior::animator_);
}

void GunCharacterBehavior::PlayShootingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(IMPACT_TRIGGER);
}

void GunCharacterBehavior::PlayGetHitAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(IMPACT_TRIGGER);
}

}  // namespace Lumora
