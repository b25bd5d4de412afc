#include "game/track/BoosterBehavior.h"

#include "game/level/LevelElementData.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void BoosterBehavior::Init(const AbstractLevelData* data) {
    const auto* boosterData = dynamic_cast<const BoosterLevelData*>(data);
    if (!boosterData) {
        Log::Error("You are trying to init BoosterBehavior with the wrong data!");
        return;
    }
    boosterData_ = boosterData;
    GetTransform().SetPosition(boosterData->GetPosition());
    // Touchable only while nothing stands under it.
    if (Collider* collider = boosterCollider_.Get()) collider->SetEnabled(!linkedObstacle_.Get());
    OnInit(*boosterData);
    RegisterMovement();
    isInited_ = true;
    canBePickedUp_ = true;
}

void BoosterBehavior::Clear() {
    if (!isInited_) return;
    linkedObstacle_.Reset();
    isInited_ = false;
    if (Collider* collider = boosterCollider_.Get()) collider->SetEnabled(true);
    GetGameObject().SetActive(false);
    RemoveMover();
}

void BoosterBehavior::LinkToObstacle(ObstacleBehavior& obstacle) {
    linkedObstacle_ = Ref<ObstacleBehavior>(&obstacle);
    if (Collider* collider = boosterCollider_.Get()) collider->SetEnabled(false);
    Vec3 position = GetTransform().GetPosition();
    position.y = obstacle.GetBoosterHeight();
    GetTransform().SetPosition(position);
}

float BoosterBehavior::GetPosZ() const { return boosterData_ ? boosterData_->GetPosition().z : 0.0f; }

}  // namespace Lumora
