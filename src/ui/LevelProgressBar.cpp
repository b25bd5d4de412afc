#include "ui/LevelProgressBar.h"

#include "game/flow/LevelController.h"
#include "game/level/LevelSpawner.h"
#include "game/squad/PlayerBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/stage/SecondStageFinishBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumora {

void LevelProgressBar::Describe(FieldBuilder<LevelProgressBar>& fields) {
    fields.Field("fill", &LevelProgressBar::fill_)
        .Field("stageColor", &LevelProgressBar::stageColor_)
        .Field("bonusColor", &LevelProgressBar::bonusColor_);
}

float LevelProgressBar::Fraction(float startZ, float endZ, float z) {
    const float length = endZ - startZ;
    if (!(length > 1e-4f)) return z >= endZ ? 1.0f : 0.0f;
    return std::clamp((z - startZ) / length, 0.0f, 1.0f);
}

void LevelProgressBar::Update() {
    LevelController* controller = LevelController::Instance();
    LevelSpawner* spawner = LevelController::GetLevelSpawner();
    PlayerBehavior* squad = controller ? controller->GetPlayerBehavior() : nullptr;
    if (!controller || !spawner || !squad || !LevelController::IsLevelLoaded()) return;

    const float z = squad->GetTransform().GetPosition().z;
    const LevelData* level = LevelController::GetLevelData();
    // A new level, or the same one played again from its start.
    if (level != level_ || z < startZ_) {
        level_ = level;
        startZ_ = z;
    }
    float firstFinishZ = std::numeric_limits<float>::infinity();
    for (const Ref<FirstStageFinishBehavior>& finish : spawner->GetFinishes()) {
        if (FirstStageFinishBehavior* f = finish.Get()) firstFinishZ = std::min(firstFinishZ, f->GetTransform().GetPosition().z);
    }
    bonus_ = LevelController::GetStageId() >= 2;
    if (!bonus_) {
        fraction_ = std::isfinite(firstFinishZ) ? Fraction(startZ_, firstFinishZ, z) : 0.0f;
    } else {
        BonusStageBehavior* bonusStage = spawner->GetBonusStage();
        SecondStageFinishBehavior* end = bonusStage ? bonusStage->GetFinish() : nullptr;
        const float from = std::isfinite(firstFinishZ) ? firstFinishZ : startZ_;
        fraction_ = end ? Fraction(from, end->GetTransform().GetPosition().z, z) : 1.0f;
    }
    if (Image* fill = fill_.Get()) {
        fill->SetFillAmount(fraction_);
        fill->SetColor(bonus_ ? bonusColor_ : stageColor_);
    }
}

}  // namespace Lumora
