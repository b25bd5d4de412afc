#pragma once

#include "game/level/IClearable.h"
#include "game/level/ILevelInitable.h"
#include "game/movement/OppositeMover.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class ObstacleLevelData;

// A destructible block on the road; boosters may stand on it.
//
// Minimal for now: it takes its record (health, booster height), stands at the record's
// position, registers as a mover and clears itself. Hits, destruction and drops come with the
// obstacle work.
class ObstacleBehavior : public OppositeMover, public ILevelInitable, public IClearable {
public:
    void Init(const AbstractLevelData* data) override;
    void Clear() override;

    // The record of the last successful Init; null before.
    const ObstacleLevelData* GetLevelData() const { return levelData_; }
    float GetHealth() const { return health_; }
    // Where a linked booster stands (0 before Init).
    float GetBoosterHeight() const;

    static void Describe(FieldBuilder<ObstacleBehavior>& fields) {
        fields.Field("obstacleCollider", &ObstacleBehavior::obstacleCollider_);
    }

private:
    const ObstacleLevelData* levelData_ = nullptr;
    Ref<Collider> obstacleCollider_;
    float health_ = 0.0f;
};

}  // namespace Lumora
