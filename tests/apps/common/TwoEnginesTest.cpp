#include "Autopilot.h"
#include "GameSession.h"

#include "game/flow/GameController.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace Lumora {
namespace {

// Two of the shipped levels that end differently (money, squad, frames), so that a game reading
// the other's state would show it.
constexpr int kFirstLevel = 3;
constexpr int kSecondLevel = 5;
constexpr uint64_t kMaxFrames = 3 * 60 * 60;

// A first launch of the game on a data folder of its own, playing `level` with the autopilot as
// lumora-sim --level does; the level's result line, or what went wrong.
std::string PlayLevel(int level, const std::string& name) {
    const Testing::ScratchFolder data("two-engines-" + name);
    std::string result;
    {
        EngineSettings settings;
        settings.contentFolder = "content";
        settings.dataFolder = data;
        GameSession session(settings);
        if (session.Start()) {
            Engine& engine = session.GetEngine();
            Autopilot autopilot(engine);
            engine.StepFrame();  // the scene starts: menu up, the saved level behind it
            GameController::ChooseLevel(level);
            result = autopilot.PlayLevel(kMaxFrames).ToJson();
        } else {
            result = "the Game scene did not start";
        }
        session.Quit();
    }
    return result;
}

// Each engine owns its game's state, so two games on two threads play as each plays alone.
TEST(TwoEnginesTest, TwoLevelsOnTwoThreadsGiveTheResultsEachGivesAlone) {
    const std::string firstAlone = PlayLevel(kFirstLevel, "first-alone");
    const std::string secondAlone = PlayLevel(kSecondLevel, "second-alone");
    ASSERT_NE(firstAlone.find("\"outcome\":\"complete\""), std::string::npos) << firstAlone;
    ASSERT_NE(secondAlone.find("\"outcome\":\"complete\""), std::string::npos) << secondAlone;
    ASSERT_NE(firstAlone, secondAlone);

    std::string first;
    std::string second;
    std::thread firstThread([&] { first = PlayLevel(kFirstLevel, "first"); });
    std::thread secondThread([&] { second = PlayLevel(kSecondLevel, "second"); });
    firstThread.join();
    secondThread.join();
    EXPECT_EQ(first, firstAlone);
    EXPECT_EQ(second, secondAlone);
}

}  // namespace
}  // namespace Lumora
