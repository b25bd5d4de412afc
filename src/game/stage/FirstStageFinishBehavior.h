#pragma once

#include "core/types/SimpleCallback.h"
#include "game/movement/OppositeMover.h"
#include "game/records/IClearable.h"
#include "game/records/ILevelInitable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

// The finish line at the end of the first stage. A squad member crossing it plays its
// particles and raises OnFinishReached: the bonus stage behind it listens, and so does the level
// controller, which switches play to stage 2.
class FirstStageFinishBehavior : public OppositeMover, public ILevelInitable, public IClearable {
public:
    // Places the finish and drops every listener of the previous level.
    void Init(const AbstractLevelData* data) override;
    void Clear() override;
    void OnTriggerEnter(Collider& other) override;

    SimpleCallback& OnFinishReached() { return onFinishReached_; }

    static void Describe(FieldBuilder<FirstStageFinishBehavior>& fields) {
        fields.Field("particles", &FirstStageFinishBehavior::particles_);
    }

private:
    std::vector<Ref<ParticleSystem>> particles_;  // entries may be empty
    SimpleCallback onFinishReached_;
};

}  // namespace Lumora
