#include "game/track/ObstacleBehavior.h"

#include "game/level/LevelElementData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void ObstacleBehavior::Init(const AbstractLevelData* data) {
    const auto* obstacleData = dynamic_cast<const ObstacleLevelData*>(data);
    if (!obstacleData) {
        Log::Error("You are trying to init Obstaclebehavior with the wrong data!");
        return;
    }
    levelData_ = obstacleData;
    GetTransform().SetPosition(obstacleData->GetPosition());
    health_ = static_cast<float>(obstacleData->GetHealth());
    if (Collider* collider = obstacleCollider_.Get()) collider->SetEnabled(true);
    RegisterMovement();
}

void ObstacleBehavior::Clear() {
    GetGameObject().SetActive(false);
    RemoveMover();
}

float ObstacleBehavior::GetBoosterHeight() const { return levelData_ ? levelData_->GetBoosterHeight() : 0.0f; }

}  // namespace Lumora
