/*
 * Shared ground for the gate and booster tests: it turns JSON records into a loaded level and
 * hands out pooled objects initialised from them. LoadRecords comes first, because the Spawn
 * helpers need records from the LevelData it returns. The remaining helpers place records relative
 * to the running squad and count the sounds played.
 */
#pragma once

#include "../records/EditedLevels.h"
#include "../squad/SquadFixture.h"

#include "game/economy/CurrencyController.h"
#include "game/records/LevelData.h"
#include "game/records/LevelsDatabase.h"
#include "game/records/LevelsDatabaseLoader.h"
#include "game/track/BoosterBehavior.h"
#include "game/track/GateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/audio/SilentAudioBackend.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Lumora::Testing {

// The squad running on an empty road (SquadFixture), with gates, boosters and obstacles taken
// from the real pools and initialised from records read by the real level loader.
class GatesFixture : public SquadFixture {
protected:
    void SetUp() override { StartSquad(); }

    // Replaces all four lists of the level, so a list left out by the caller is empty and no
    // enemies are on the road.
    const LevelData& LoadRecords(const nlohmann::json& gates, const nlohmann::json& boosters = nlohmann::json::array(),
                                 const nlohmann::json& obstacles = nlohmann::json::array()) {
        return levels_.Load(engine->GetTemplates(), "gates_test", [&](nlohmann::json& level) {
            level["gatesData"] = gates;
            level["boostersData"] = boosters;
            level["obstaclesData"] = obstacles;
            level["enemiesData"] = nlohmann::json::array();
        });
    }

    // Returns null both when the pool has no such id and when the object is not a T, so callers
    // assert the result. EXPECT does not stop the test, hence the separate check before Init.
    template <class T>
    T* SpawnGate(const GateLevelData& record) {
        GateBehavior* gate = Skins().GetGate(record.GetId());
        EXPECT_NE(gate, nullptr) << record.GetId();
        if (gate) gate->Init(&record);
        return dynamic_cast<T*>(gate);
    }
    template <class T>
    T* SpawnBooster(const BoosterLevelData& record) {
        BoosterBehavior* booster = Skins().GetBooster(record.GetId());
        EXPECT_NE(booster, nullptr) << record.GetId();
        if (booster) booster->Init(&record);
        return dynamic_cast<T*>(booster);
    }
    ObstacleBehavior* SpawnObstacle(const ObstacleLevelData& record) {
        ObstacleBehavior* obstacle = Skins().GetObstacle(record.GetId());
        EXPECT_NE(obstacle, nullptr) << record.GetId();
        if (obstacle) obstacle->Init(&record);
        return obstacle;
    }

    // Where the first character stands now, as a JSON position.
    static nlohmann::json FirstCharacterAt(float dz = 0.0f) {
        // A snapshot: the squad runs on, so the distance dz holds only at the time of the call.
        // The height is fixed at 0 and not taken from the character.
        const Vec3 p = At(0).GetTransform().GetPosition();
        return {p.x, 0.0f, p.z + dz};
    }

    size_t SoundCount(const std::string& clip) {
        // The cast is unchecked and relies on the test engine running with the silent backend.
        auto& audio = static_cast<SilentAudioBackend&>(engine->GetAudio());
        // Counts over the whole log, so tests compare it with an earlier count.
        size_t count = 0;
        for (const auto& call : audio.Calls()) {
            if (call.type == SilentAudioBackend::CallType::PlayOneShot && call.clip == clip) ++count;
        }
        return count;
    }

private:
    // A member and not a local of LoadRecords, since the level it returns by reference is used
    // long after that call.
    EditedLevels levels_;
};

}  // namespace Lumora::Testing
