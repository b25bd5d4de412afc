#include "Autopilot.h"
#include "GameSession.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"
#include "core/save/SaveJson.h"
#include "game/flow/GameController.h"
#include "game/stage/BonusStageSave.h"
#include "platform/storage/FileIO.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A stored field of one record of the save file, or nothing.
std::optional<int64_t> StoredField(const fs::path& save, std::string_view record, const char* field) {
    std::optional<std::string> bytes = ReadWholeFile(save);
    if (!bytes) return std::nullopt;
    GlobalSaveDecodeResult decoded = DecodeGlobalSave(*bytes);
    if (!decoded.save) return std::nullopt;
    for (const SavedDataContainer& container : decoded.save->saveObjectsList) {
        if (container.hash != NameHash(record)) continue;
        SaveJson json = SaveJson::parse(container.json, nullptr, false);
        if (json.is_discarded() || !json.contains(field)) return std::nullopt;
        return json[field].get<int64_t>();
    }
    return std::nullopt;
}

// A player whose counters stand at the largest number plays a level through its bonus stage: the
// counters stay there instead of wrapping round to negative numbers, and so does the file.
TEST(CountersAtTheLimitTest, ALevelPlayedKeepsTheLargestCountersInsteadOfWrapping) {
    const Testing::ScratchFolder data("counters");
    GlobalSave stored;
    stored.saveObjectsList.push_back(
        {NameHash(GameController::LEVEL_NUMBER_SAVE_NAME), "{\"levelNumber\":" + std::to_string(kMax) + "}", false, nullptr});
    stored.saveObjectsList.push_back({NameHash(BonusStageSave::SAVE_NAME),
                                      "{\"bonusStageId\":" + std::to_string(kMax) + ",\"bonusStageProgress\":0}", false,
                                      nullptr});
    // Every upgrade too (they read as the last stage): the level past the last one is any of the
    // shipped levels, the late ones included, and the squad must get through to the bonus stage.
    for (const char* upgrade : {"upgrades:Damage", "upgrades:FireRate", "upgrades:PlayerHealth"}) {
        stored.saveObjectsList.push_back({NameHash(upgrade), "{\"upgradeLevel\":" + std::to_string(kMax) + "}", false, nullptr});
    }
    ASSERT_TRUE(WriteFileAtomically(data / "save", EncodeGlobalSave(stored)));

    std::string outcome;
    {
        EngineSettings settings;
        settings.contentFolder = "content";
        settings.dataFolder = data;
        GameSession session(settings);
        ASSERT_TRUE(session.Start());
        Engine& engine = session.GetEngine();
        Autopilot autopilot(engine);
        engine.StepFrame();  // the menu, with the saved level (past the last one) behind it
        outcome = autopilot.PlayLevel(3 * 60 * 60).ToJson();
        EXPECT_EQ(GameController::LevelNumber(), kMax);
        SaveController::Save(true, false);
        session.Quit();
    }
    EXPECT_NE(outcome.find("\"outcome\":\"complete\""), std::string::npos) << outcome;
    EXPECT_EQ(StoredField(data / "save", GameController::LEVEL_NUMBER_SAVE_NAME, "levelNumber"), kMax);
    EXPECT_EQ(StoredField(data / "save", BonusStageSave::SAVE_NAME, "bonusStageId"), kMax);
    // A stage past the authored ones falls back to the last one, which is stored.
    const std::optional<int64_t> upgrade = StoredField(data / "save", "upgrades:Damage", "upgradeLevel");
    ASSERT_TRUE(upgrade);
    EXPECT_GE(*upgrade, 0);
    EXPECT_LT(*upgrade, 100);
}

}  // namespace
}  // namespace Lumora
