#pragma once

#include "game/level/IClearable.h"
#include "game/level/ILevelInitable.h"
#include "game/movement/OppositeMover.h"

namespace Lumora {

class EnemyLevelData;

// An armed enemy on the track.
//
// Minimal for now: it takes its record, stands at the record's position facing the squad,
// registers as a mover and clears itself. Health, gun and shooting come with the enemy work.
class EnemyBehavior : public OppositeMover, public ILevelInitable, public IClearable {
public:
    void Init(const AbstractLevelData* data) override;
    void Clear() override;

    // The record of the last successful Init; null before.
    const EnemyLevelData* GetLevelData() const { return levelData_; }

private:
    const EnemyLevelData* levelData_ = nullptr;
};

}  // namespace Lumora
