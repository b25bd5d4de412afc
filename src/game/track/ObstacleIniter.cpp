/*
 * Builds an obstacle record from authored values at scene start and hands it to the
 * ObstacleBehavior on the same object, doing nothing if there is none.
 */
#include "game/track/ObstacleIniter.h"

#include "game/track/ObstacleBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void ObstacleIniter::Describe(FieldBuilder<ObstacleIniter>& fields) {
    fields.Field("health", &ObstacleIniter::health_)
        .Field("boosterHeight", &ObstacleIniter::boosterHeight_)
        .Field("dropType", &ObstacleIniter::dropType_)
        .Field("dropAmount", &ObstacleIniter::dropAmount_);
}

void ObstacleIniter::Start() {
    auto* obstacle = GetGameObject().GetComponent<ObstacleBehavior>();
    if (!obstacle) return;
    levelData_ = ObstacleLevelData();
    // The record is filled completely before Init, which reads health and position at once.
    levelData_.SetHealth(health_);
    levelData_.SetBoosterHeight(boosterHeight_);
    // Init moves the obstacle to this position, so using its own keeps it in place.
    levelData_.SetPosition(GetTransform().GetPosition());
    levelData_.SetDropType(dropType_);
    levelData_.SetDropItemValue(dropAmount_);
    levelData_.SetDropCurrency(CurrencyType::Money);
    // dropItemsCount stays at the record's default of 1.
    obstacle->Init(&levelData_);
}

}  // namespace Lumora
