#pragma once

#include "Autopilot.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

// What to play: a range of the catalogue's levels, each over a number of seeds, at one skill.
struct BalanceSettings {
    std::filesystem::path contentFolder = "content";
    // Where each run keeps its fresh save (a folder of its own, removed after the run); empty:
    // the system's temporary folder.
    std::filesystem::path scratchFolder;
    int firstLevel = 0;
    int lastLevel = -1;  // inclusive; below 0: the catalogue's last level
    int seeds = 8;
    uint64_t firstSeed = 1;
    AutopilotSkill skill = AutopilotSkill::Normal;
    int threads = 0;  // 0: one per core
    uint64_t maxFramesPerRun = 3 * 60 * 60;
    // Called after each run, by one worker thread at a time.
    std::function<void(size_t done, size_t total)> progress;
};

// One play of one level on a fresh save.
struct BalanceRun {
    LevelOutcome outcome;
    int64_t moneyEarned = 0;  // from the press of play until back on the menu (the reward included)
    int errors = 0;  // errors the game logged during the run
};

// The row of one level: medians over its runs.
struct LevelBalance {
    int level = 0;             // 0 first
    std::string name;          // the level file's name
    int runs = 0;
    int completed = 0;
    int64_t moneyAtStart = 0;  // what the modelled player brings to the menu before it
    double upgrades = 0.0;     // upgrade stages that money bought
    double playTime = 0.0;     // game seconds, over the completed runs (all runs when none was)
    double lostAt = 0.0;       // game seconds into the level where the failed runs ended; 0 when none failed
    double moneyEarned = 0.0;
    double meanMoneyEarned = 0.0;  // over all runs: what one attempt earns on average
    double squad = 0.0;        // squad members at the finish, over the completed runs
    double obstaclesBroken = 0.0;
    double dropsCollected = 0.0;
    int errors = 0;            // over all runs

    double CompletionRate() const { return runs > 0 ? static_cast<double>(completed) / runs : 0.0; }
};

// The money a player who replays normally brings to a level: for every level before it, what
// one attempt earns on average times the attempts a completion takes (1 / completion rate,
// at most kMaxAttempts). The autopilot spends it on the menu, cheapest next stage first.
constexpr double kMaxAttempts = 5.0;
int64_t MoneyCarriedOver(const std::vector<LevelBalance>& earlier);

// Plays one level on a fresh save in `dataFolder` with `money` to spend first.
BalanceRun PlayBalanceRun(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder,
                          int level, uint64_t seed, AutopilotSkill skill, int64_t money, uint64_t maxFrames);

// Plays the levels in order (those before the range too, for the money they earn; only the
// range is returned), the seeds of a level in parallel, one engine per thread. Nullopt (with
// `error`) when the content cannot be read or the range is outside the catalogue.
std::optional<std::vector<LevelBalance>> PlayBalance(const BalanceSettings& settings, std::string* error);

// The table as text for a terminal, as JSON (one object per level on its own line), and as a
// Markdown section headed by the skill and seeds.
std::string BalanceText(const std::vector<LevelBalance>& rows);
std::string BalanceJson(const std::vector<LevelBalance>& rows);
std::string BalanceMarkdown(const std::vector<LevelBalance>& rows, const BalanceSettings& settings);

// The designer's own words in a balance file: its "## Curve" section, from that heading to the next
// heading (or the end), ending in one blank line; empty when the file has none. A regenerated file
// keeps it, so that the description of the curve survives the numbers it describes.
std::string CurveSection(const std::string& markdown);

// A balance file: the title, the curve section kept from the file it replaces (`previous`, empty
// when there is none) and `generated`, which must open with a heading of its own: the kept section
// ends there, so that regenerating a file keeps one copy of each.
std::string BalanceFile(const std::string& previous, const std::string& generated);

}  // namespace Lumora
