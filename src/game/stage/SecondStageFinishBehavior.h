#pragma once

#include "core/types/SimpleCallback.h"
#include "game/movement/OppositeMover.h"
#include "game/records/IClearable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

// The finish line at the end of the bonus stage. The first squad member to cross it counts the
// finish in the bonus-stage save and raises OnFinishReached; its volume then switches off, so the
// finish fires once per level however many characters arrive in the same step.
class SecondStageFinishBehavior : public OppositeMover, public IClearable {
public:
    void Init();
    void Clear() override;
    void OnTriggerEnter(Collider& other) override;

    SimpleCallback& OnFinishReached() { return onFinishReached_; }

    static void Describe(FieldBuilder<SecondStageFinishBehavior>& fields) {
        fields.Field("particles", &SecondStageFinishBehavior::particles_)
            .Field("finishCollider", &SecondStageFinishBehavior::finishCollider_);
    }

private:
    std::vector<Ref<ParticleSystem>> particles_;  // entries may be empty
    Ref<Collider> finishCollider_;
    SimpleCallback onFinishReached_;
};

}  // namespace Lumora
