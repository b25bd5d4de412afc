// The game as it sounds: lumora-sim plays a small level authored here with the autopilot and
// records the mix (--audio-out). From the recording and its log of sound starts the test checks
// that the level's start, a gate, a shot, a break, a coin and the win are each heard, that
// nothing is heard where no sound plays, and that nothing clips.
#include "core/audio/ClipSynthesizer.h"
#include "platform/audio/WavFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

struct Start {
    double time = 0.0;
    std::string clip;
    double volume = 0.0;
    double length = 0.0;
    bool music = false;
};

class SimAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy("content", folder_ / "content", fs::copy_options::recursive);
        WriteLevel();
    }
    void TearDown() override {
        // LUMORA_KEEP_TEST_FILES=1 keeps the recording and the level to look at.
        if (std::getenv("LUMORA_KEEP_TEST_FILES")) scratch_.Keep();
    }

    // One gate row, a row of weak crates that throw three coins each, the finish.
    void WriteLevel() {
        const fs::path levels = folder_ / "content" / "levels";
        nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(levels / "LevelsDatabase.json"));
        catalogue["levels"] = {"audio_test"};
        std::ofstream(levels / "LevelsDatabase.json") << catalogue.dump(2);
        nlohmann::json level = nlohmann::json::parse(std::ifstream(levels / "level_01.json"));
        auto gate = [](float x, const char* operation) {
            return nlohmann::json{{"id", "gate_numerical"}, {"position", {x, 0, 15}}, {"gateType", "Damage"},
                                  {"operationType", operation}, {"numericalValue", 2}, {"updateOnHit", false},
                                  {"step", 0}, {"explicitId", ""}, {"charactersAmount", 0}};
        };
        // The autopilot takes the better gate, on the left.
        level["gatesData"] = {gate(-1.5f, "Plus"), gate(1.5f, "Minus")};
        level["boostersData"] = nlohmann::json::array();
        level["enemiesData"] = nlohmann::json::array();
        // A wall of weak crates across the road (each 1.2 wide): shot or run into, one breaks
        // whichever way the squad goes.
        level["obstaclesData"] = nlohmann::json::array();
        for (float x : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f}) {
            level["obstaclesData"].push_back({{"id", "obstacle_crate"}, {"position", {x, 0, 30}}, {"dropType", "Money"},
                                              {"dropCurrencyType", "Money"}, {"dropItemsCount", 3}, {"dropItemValue", 5},
                                              {"health", 1}, {"boosterHeight", 1}});
        }
        level["finishLevelData"] = {{{"id", "finish_line"}, {"position", {0, 0, 50}}}};
        std::ofstream(levels / "audio_test.json") << level.dump(2);
    }

    // Runs the simulator; its exit status, or -1 when it could not run.
    int RunSim() {
        // Every path here is made by the test itself.
        const std::string command = "'" + std::string(LUMORA_SIM_EXECUTABLE) + "' --content '" +
                                    (folder_ / "content").string() + "' --data '" + (folder_ / "data").string() +
                                    "' --autopilot --level 0 --quiet --audio-out '" + (folder_ / "mix.wav").string() +
                                    "' > '" + (folder_ / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Log() const {
        std::ifstream in(folder_ / "log.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<Start> ReadStarts() const {
        std::vector<Start> starts;
        std::ifstream in(folder_ / "mix.sounds.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json start = nlohmann::json::parse(line);
            starts.push_back({start["time"].get<double>(), start["clip"].get<std::string>(), start["volume"].get<double>(),
                              start["length"].get<double>(), start["music"].get<bool>()});
        }
        return starts;
    }

    Testing::ScratchFolder scratch_{"sim-audio"};
    const fs::path folder_ = scratch_.Path();
};

double Rms(const std::vector<float>& samples, size_t from, size_t to) {
    to = std::min(to, samples.size());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST_F(SimAudioTest, EveryMomentOfALevelIsHeardAtSaneLevels) {
    ASSERT_EQ(RunSim(), 0) << Log();
    ASSERT_NE(Log().find("\"outcome\":\"complete\""), std::string::npos) << Log();
    std::string error;
    const std::optional<WavSound> wav = ReadWav(folder_ / "mix.wav", &error);
    ASSERT_TRUE(wav) << error;
    ASSERT_EQ(wav->channels, 1);
    const int rate = wav->sampleRate;
    const std::vector<Start> starts = ReadStarts();
    ASSERT_FALSE(starts.empty());

    // Levels: loud enough to be heard, never at full scale (where a device clips).
    float peak = 0.0f;
    for (float sample : wav->samples) peak = std::max(peak, std::abs(sample));
    EXPECT_LT(peak, 0.95f);
    EXPECT_GT(peak, 0.1f);

    // The music is known to the sample: taking it out leaves the sounds alone.
    std::vector<float> sounds = wav->samples;
    const auto music = std::find_if(starts.begin(), starts.end(), [](const Start& s) { return s.music; });
    ASSERT_NE(music, starts.end()) << "the music plays from the start";
    const ClipSynthesizer synth(rate);
    const std::vector<float> bar = synth.MusicBar();
    const auto musicFrom = static_cast<size_t>(std::llround(music->time * rate));
    for (size_t i = musicFrom; i < sounds.size(); ++i) {
        sounds[i] -= static_cast<float>(music->volume) * bar[(i - musicFrom) % bar.size()];
    }

    // Each moment of the level makes its sound; each sound is heard where the log says it starts.
    std::map<std::string, int> heard;
    double firstShot = -1.0;
    double lastClickBeforeIt = -1.0;
    std::vector<bool> covered(sounds.size(), false);
    for (const Start& start : starts) {
        if (start.music) continue;
        SCOPED_TRACE(start.clip + " at " + std::to_string(start.time));
        const auto from = static_cast<size_t>(std::llround(start.time * rate));
        const auto to = from + static_cast<size_t>(std::ceil(start.length * rate)) + 1;
        for (size_t i = from; i < std::min(to, covered.size()); ++i) covered[i] = true;
        if (start.clip == "shot" && firstShot < 0.0) firstShot = start.time;
        if (start.clip == "button" && firstShot < 0.0) lastClickBeforeIt = start.time;
        const size_t onset = from + static_cast<size_t>(std::min(0.04, start.length) * rate);
        if (start.volume >= 0.3 && to <= sounds.size()) {
            EXPECT_GT(Rms(sounds, from, onset), 0.01) << "silence where a sound plays";
            ++heard[start.clip];
        }
    }
    for (const char* moment : {"button", "shot", "obstacle_destroyed", "coin", "win"}) {
        EXPECT_GT(heard[moment], 0) << moment << " was not heard";
    }
    EXPECT_GT(heard["buff"] + heard["debuff"], 0) << "the gate was not heard";
    EXPECT_GE(lastClickBeforeIt, 0.0) << "the play press that starts the level clicks";

    // Where nothing plays, nothing is heard (but 16-bit rounding).
    size_t stray = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (!covered[i] && std::abs(sounds[i]) > 3.0f / 32767.0f) ++stray;
    }
    EXPECT_EQ(stray, 0u);
}

}  // namespace
}  // namespace Lumora
