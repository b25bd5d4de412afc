#pragma once

#include "game/records/LevelElementData.h"
#include "platform/scene/Component.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// Lets an obstacle placed directly in a scene (not spawned from a level) initialise itself when
// the scene starts, from these authored values: health, boosterHeight, dropType, dropAmount (one
// drop of money currency).
class ObstacleIniter : public Component {
public:
    ObstacleIniter() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<ObstacleIniter>& fields);

    const ObstacleLevelData& GetLevelData() const { return levelData_; }

protected:
    void Start() override;

private:
    int32_t health_ = 0;
    float boosterHeight_ = 0.0f;
    DropableItemType dropType_ = DropableItemType::None;
    float dropAmount_ = 0.0f;
    // The obstacle keeps a pointer to its record, so the record lives here.
    ObstacleLevelData levelData_;
};

}  // namespace Lumora
