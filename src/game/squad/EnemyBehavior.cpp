#include "game/squad/EnemyBehavior.h"

#include "game/level/LevelElementData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void EnemyBehavior::Init(const AbstractLevelData* data) {
    const auto* enemyData = dynamic_cast<const EnemyLevelData*>(data);
    if (!enemyData) {
        Log::Error("You are trying to init EnemyBehavior with the wrong data!");
        return;
    }
    levelData_ = enemyData;
    GetTransform().SetPosition(enemyData->GetPosition());
    // Enemies face the squad, which comes from -Z.
    GetTransform().SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    RegisterMovement();
}

void EnemyBehavior::Clear() {
    if (IsDestroyed()) return;
    RemoveMover();
    GetGameObject().SetActive(false);
}

}  // namespace Lumora
