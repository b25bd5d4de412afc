#pragma once

#include "../flow-spine/GameFlowFixture.h"

#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/level/SkinsManager.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/squad/TargetDetector.h"

#include <cmath>
#include <string>
#include <vector>

namespace Lumora::Testing {

// The real Game scene with play running and the squad started on an empty road: the level is
// built and started as the play button does, then its elements are cleared away so that nothing
// but the test's own objects meets the squad. Base stats are fixed by overrides (health 10,
// damage 2, fire rate 2, range 12) so that no test depends on bought upgrades.
class SquadFixture : public GameFlowFixture {
protected:
    void StartSquad(const std::string& gameData = {}) {
        Launch(gameData);
        Frames(1);  // the scene starts (menu, level behind it) before the play button is pressed
        GameController::StartLevel();
        // The squad would fire at the level's first elements while the menu hides, and its
        // bullets would fly on after the level is cleared away.
        if (TargetDetector* detector = Player().GetTargetDetector()) detector->GetGameObject().SetActive(false);
        Settle();  // the menu's hide animation takes presses until it ends
        LevelController::Instance()->UnloadLevel();
        Player().GetPlayerStats().SetHealthOverride({true, 10.0f});
        Player().GetPlayerStats().SetDamageOverride({true, 2.0f});
        Player().GetPlayerStats().SetFireRateOverride({true, 2.0f});
        Player().GetPlayerStats().SetBulletRange(12.0f);
        Player().StartLevel(CharacterType::Humanoid);
    }

    static PlayerBehavior& Player() { return *PlayerBehavior::Instance(); }
    static SkinsManager& Skins() { return *LevelController::GetSkinsManager(); }

    // Default humanoids until the squad has `count`.
    static void FillTo(size_t count) {
        while (Player().GetCharactersCount() < count) Player().AddCharacter(Skins().GetDefaultCharacter(CharacterType::Humanoid));
    }
    static CharacterBehavior& At(size_t index) { return *Player().GetCharacters().at(index); }
    static void Kill(CharacterBehavior& character) { character.TakeDamage(1000.0f, Vec3()); }

    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }
};

}  // namespace Lumora::Testing
