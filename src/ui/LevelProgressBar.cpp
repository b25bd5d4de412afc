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

    // The way left is the gap between the squad and the stretch's end: it shrinks whether the
    // squad runs to the finish or (in the sideways mode) the track comes to the squad.
    const float z = squad->GetTransform().GetPosition().z;
    float endZ = std::numeric_limits<float>::infinity();
    bonus_ = LevelController::GetStageId() >= 2;
    if (!bonus_) {
        for (const Ref<FirstStageFinishBehavior>& finish : spawner->GetFinishes()) {
            if (FirstStageFinishBehavior* f = finish.Get()) endZ = std::min(endZ, f->GetTransform().GetPosition().z);
        }
    } else {
        BonusStageBehavior* bonusStage = spawner->GetBonusStage();
        if (SecondStageFinishBehavior* end = bonusStage ? bonusStage->GetFinish() : nullptr) {
            endZ = end->GetTransform().GetPosition().z;
        }
    }
    const float gap = endZ - z;
    const LevelData* level = LevelController::GetLevelData();
    if (!std::isfinite(gap)) {
        // No end placed (yet): nothing covered, or the whole way once past the first finish.
        fraction_ = bonus_ ? 1.0f : 0.0f;
        startGap_ = -1.0f;
    } else {
        // A new level or stretch, or the same one played again from its start.
        if (level != level_ || bonus_ != stretchIsBonus_ || startGap_ < 0.0f || gap > startGap_) {
            level_ = level;
            stretchIsBonus_ = bonus_;
            startGap_ = gap;
        }
        fraction_ = Fraction(0.0f, startGap_, startGap_ - gap);
    }
    if (Image* fill = fill_.Get()) {
        fill->SetFillAmount(fraction_);
        fill->SetColor(bonus_ ? bonusColor_ : stageColor_);
    }
}

}  // namespace Lumora
