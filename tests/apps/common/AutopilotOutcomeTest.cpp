#include "Autopilot.h"
#include "GameSession.h"

#include "game/flow/GameController.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Lumora {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr uint64_t kMaxFrames = 3 * 60 * 60;

// A first launch on a copy of the shipped content whose catalogue lists one authored level, built
// from the first level's road and finish: the autopilot plays it as lumora-sim does and the
// level's line is returned as parsed JSON.
json PlayAuthoredLevel(const std::string& name, const json& elements, const char* mode = "Classic") {
    const Testing::ScratchFolder root("autopilot-" + name);
    fs::create_directories(root / "data");
    fs::copy("content", root / "content", fs::copy_options::recursive);
    json level = json::parse(std::ifstream("content/levels/level_01.json"));
    for (const char* list : {"gatesData", "boostersData", "obstaclesData", "enemiesData", "environmentLevelData"}) {
        level[list] = elements.value(list, json::array());
    }
    level["movementMode"] = mode;
    std::ofstream(root / "content/levels/authored.json") << level.dump(2);
    json catalogue = json::parse(std::ifstream(root / "content/levels/LevelsDatabase.json"));
    catalogue["levels"] = {"authored"};
    std::ofstream(root / "content/levels/LevelsDatabase.json") << catalogue.dump(2);

    std::string line;
    {
        EngineSettings settings;
        settings.contentFolder = root / "content";
        settings.dataFolder = root / "data";
        GameSession session(settings);
        if (session.Start()) {
            Autopilot autopilot(session.GetEngine());
            session.GetEngine().StepFrame();
            line = autopilot.PlayLevel(kMaxFrames).ToJson();
        }
        session.Quit();
    }
    return json::parse(line, nullptr, false);
}

// A row of crates across the whole road at z 30, with nothing else on the level.
json CrateRow(int health, const char* dropType) {
    json elements;
    for (float x : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f}) {
        elements["obstaclesData"].push_back({{"id", "obstacle_crate"}, {"position", {x, 0, 30}}, {"health", health},
                                             {"dropType", dropType}, {"dropItemsCount", 2}, {"dropItemValue", 1}});
    }
    return elements;
}

// The line counts what the squad's shots broke, not what it ran into, and the drops it collected.
TEST(AutopilotOutcomeTest, TheLevelLineCountsObstaclesShotDownAndDropsCollected) {
    // Weak crates: the squad shoots down the one in its lane before it gets there.
    const json shot = PlayAuthoredLevel("shot", CrateRow(2, "None"));
    ASSERT_TRUE(shot.is_object());
    EXPECT_EQ(shot.value("outcome", ""), "complete") << shot.dump();
    EXPECT_GE(shot.value("obstacles_broken", 0), 1) << shot.dump();
    EXPECT_EQ(shot.value("drops_collected", -1), 0) << shot.dump();

    // Gates that leave the squad's shots next to harmless, then crates weaker than a member: the
    // squad breaks one by running into it, which is no shot, and the member who broke it
    // collects its two coins.
    json blunted = CrateRow(1, "Money");
    for (float x : {-1.5f, 1.5f}) {
        blunted["gatesData"].push_back({{"id", "gate_numerical"}, {"position", {x, 0, 15}}, {"gateType", "Damage"},
                                        {"operationType", "Divide"}, {"numericalValue", 100}});
    }
    const json rammed = PlayAuthoredLevel("rammed", blunted);
    ASSERT_TRUE(rammed.is_object());
    EXPECT_EQ(rammed.value("outcome", ""), "complete") << rammed.dump();
    EXPECT_EQ(rammed.value("obstacles_broken", -1), 0) << rammed.dump();
    EXPECT_EQ(rammed.value("drops_collected", 0), 2) << rammed.dump();
}

}  // namespace
}  // namespace Lumora
