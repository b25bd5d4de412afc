/*
 * Plays levels with the autopilot over many seeds and reduces the runs to one row of medians per
 * level, printed as text, JSON or Markdown. PlayBalance walks the levels from 0 upwards, because
 * the money handed to a level's runs is worked out from the rows before it; within a level, worker
 * threads share out the seeds. Each run owns its save folder, session and log capture, so runs
 * meet only in the result slots and the progress counter. CurveSection and BalanceFile work on
 * text alone and carry one section from the old file into the new.
 */
#include "Balance.h"

#include "GameSession.h"
#include "ToolContent.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameController.h"
#include "platform/log/Assert.h"
#include "platform/log/Log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string_view>
#include <thread>

namespace Lumora {
namespace {

// Sorts its own copy, so the caller's order is kept. An even count gives the mean of the middle
// two: 10, 20, 30, 60 gives 25. No values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Any outcome other than "complete" counts as failed, including the "error" of a session that did
// not start. Times are kept apart by outcome, so an early loss does not shorten the play time of
// the completed runs.
LevelBalance Summarise(int level, std::string name, const std::vector<BalanceRun>& runs, int64_t moneyAtStart) {
    LevelBalance row;
    row.level = level;
    row.name = std::move(name);
    row.runs = static_cast<int>(runs.size());
    row.moneyAtStart = moneyAtStart;
    std::vector<double> allTimes, completedTimes, failedTimes, money, squad, upgrades, broken, drops;
    double moneySum = 0.0;
    for (const BalanceRun& run : runs) {
        const bool complete = run.outcome.outcome == "complete";
        row.completed += complete ? 1 : 0;
        row.errors += run.errors;
        allTimes.push_back(run.outcome.gameTime);
        if (complete) {
            completedTimes.push_back(run.outcome.gameTime);
            squad.push_back(run.outcome.squad);
        } else {
            failedTimes.push_back(run.outcome.gameTime);
        }
        money.push_back(static_cast<double>(run.moneyEarned));
        moneySum += static_cast<double>(run.moneyEarned);
        upgrades.push_back(run.outcome.upgrades);
        broken.push_back(run.outcome.obstaclesBroken);
        drops.push_back(run.outcome.dropsCollected);
    }
    // Runs completed at 40 and 44 s and one lost at 12 s give a play time of 42 and a lost-at of
    // 12. With nothing completed, the failed times stand in here, while the squad stays 0.
    row.playTime = Median(completedTimes.empty() ? allTimes : completedTimes);
    row.lostAt = Median(failedTimes);
    row.moneyEarned = Median(money);
    // MoneyCarriedOver needs the mean, not the median: earnings of 0, 0 and 90 have a median of 0,
    // yet an attempt brings in 30 on average.
    row.meanMoneyEarned = runs.empty() ? 0.0 : moneySum / static_cast<double>(runs.size());
    row.squad = Median(squad);
    row.upgrades = Median(upgrades);
    row.obstaclesBroken = Median(broken);
    row.dropsCollected = Median(drops);
    return row;
}

// A number as a table shows it: whole numbers without a fraction, others with one decimal.
std::string Figure(double value) {
    char text[32];
    // The tolerance absorbs rounding error in whole results. 3 prints as "3" and 2.5 as "2.5",
    // while 2.04 prints as "2.0" because it is not whole.
    if (std::fabs(value - std::round(value)) < 1e-9) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.1f", value);
    }
    return text;
}

// Where the failed runs ended; a dash when every run completed.
std::string LostAt(const LevelBalance& row) { return row.completed < row.runs ? Figure(row.lostAt) : "-"; }

std::string Percent(const LevelBalance& row) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * row.CompletionRate());
    return text;
}

}  // namespace

// A mean of 100 at a rate of 0.5 takes two attempts and adds 200; a mean of 40 at 0.1 would take
// ten, is held to five and also adds 200. With no earlier rows the sum is 0, so level 0 starts
// with nothing carried over.
int64_t MoneyCarriedOver(const std::vector<LevelBalance>& earlier) {
    double money = 0.0;
    for (const LevelBalance& row : earlier) {
        const double rate = row.CompletionRate();
        // A rate of 0 has to skip the division and goes straight to the cap.
        const double attempts = rate > 0.0 ? std::min(kMaxAttempts, 1.0 / rate) : kMaxAttempts;
        // A level with a negative mean adds nothing, so it cannot eat into what other levels
        // earned.
        money += std::max(0.0, row.meanMoneyEarned) * attempts;
    }
    return static_cast<int64_t>(std::llround(money));
}

// Empties `dataFolder` before the run and deletes it afterwards, so it must be a folder that no
// other run uses and that holds nothing worth keeping.
BalanceRun PlayBalanceRun(const std::filesystem::path& contentFolder, const std::filesystem::path& dataFolder,
                          int level, uint64_t seed, AutopilotSkill skill, int64_t money, uint64_t maxFrames) {
    BalanceRun run;
    run.outcome.level = level;
    // Stays in place when the session does not start, so that the run is still counted, as a
    // failed one.
    run.outcome.outcome = "error";
    // The run's log stays with its thread; its errors are counted and passed on, each once.
    LogCapture capture;
    // These overloads report through the code instead of throwing. An exception that escaped on a
    // worker thread would end the whole program.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    std::filesystem::create_directories(dataFolder, ignored);
    {
        // The inner scope destroys the session before its save folder is deleted. The log capture
        // sits outside it, so it is still there while the session quits and is torn down.
        EngineSettings engineSettings;
        engineSettings.contentFolder = contentFolder;
        engineSettings.dataFolder = dataFolder;
        engineSettings.seed = seed;
        GameSession session(engineSettings);
        if (session.Start()) {
            Engine& engine = session.GetEngine();
            engine.StepFrame();  // the scene starts: menu up, the saved level behind it
            GameController::ChooseLevel(level);
            // The money is set before PlayLevel, since the autopilot spends it on the menu. With 0
            // the balance of the fresh save is left as it is.
            if (money > 0 && CurrencyController::IsInitialized()) {
                // The amount is cut to the largest 32-bit value before the cast, which could not
                // hold a larger one.
                CurrencyController::Set(CurrencyType::Money,
                                        static_cast<int32_t>(std::min<int64_t>(money, std::numeric_limits<int32_t>::max())));
            }
            Autopilot autopilot(engine, skill, seed);
            bool playing = false;
            int64_t moneyAtPlay = 0;
            // The callback notes the balance the first time the autopilot reports that it is
            // playing, after the menu purchases. With 500 brought, 300 spent and 260 at the end,
            // the run earned 60, not minus 240.
            run.outcome = autopilot.PlayLevel(maxFrames, [&] {
                if (autopilot.IsPlaying() && !playing) {
                    playing = true;
                    moneyAtPlay = CurrencyController::Get(CurrencyType::Money);
                }
            });
            // A run that never got as far as playing has no starting balance to compare with and
            // keeps earnings of 0.
            if (playing) run.moneyEarned = CurrencyController::Get(CurrencyType::Money) - moneyAtPlay;
        }
        session.Quit();
    }
    std::filesystem::remove_all(dataFolder, ignored);
    for (const LogEntry& entry : capture.Entries()) {
        if (entry.level != LogLevel::Error) continue;
        ++run.errors;
        std::fprintf(stderr, "level %d, seed %llu: %s\n", level, static_cast<unsigned long long>(seed),
                     entry.message.c_str());
    }
    return run;
}

// Checks the content, range and seed count before the first run starts. `error` is written without
// a null check, so it must point to a string.
std::optional<std::vector<LevelBalance>> PlayBalance(const BalanceSettings& settings, std::string* error) {
    std::vector<std::string> names;
    {
        // The content is opened only to check it and copy the level names; the scope closes it
        // before the runs load their own.
        ToolContent content(settings.contentFolder);
        if (!content.Ok()) {
            *error = settings.contentFolder.string() + " has problems (lumora-tools validate lists them)";
            return std::nullopt;
        }
        for (const LevelData& level : content.Catalogue().GetLevels()) {
            names.push_back(std::filesystem::path(level.GetSourceFile()).stem().string());
        }
    }
    const int count = static_cast<int>(names.size());
    // With ten levels, -1 becomes 9. An empty catalogue would make it -1, which is why the count
    // is tested first below.
    const int last = settings.lastLevel < 0 ? count - 1 : settings.lastLevel;
    if (count == 0 || settings.firstLevel < 0 || settings.firstLevel > last || last >= count) {
        *error = "the levels " + std::to_string(settings.firstLevel) + "-" + std::to_string(last) +
                 " are not all in the catalogue (levels 0-" + std::to_string(count - 1) + ")";
        return std::nullopt;
    }
    if (settings.seeds <= 0) {
        *error = "at least one seed is needed";
        return std::nullopt;
    }

    const std::filesystem::path scratch =
        settings.scratchFolder.empty() ? std::filesystem::temp_directory_path() : settings.scratchFolder;
    // The process id keeps two commands with the same scratch folder apart; the level and seed
    // added later keep the runs of one command apart.
    const std::string runPrefix = "lumora-balance-" + std::to_string(static_cast<long long>(::getpid())) + "-";
    // The library may report 0 cores when it cannot tell, hence the floor of 1.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // More threads than seeds would find no work: 16 cores and 8 seeds give 8 threads. The clamp
    // needs at least one seed, so the check above has to come first.
    const int threads = std::clamp(settings.threads > 0 ? settings.threads : static_cast<int>(cores), 1, settings.seeds);
    // Counts the levels before the range as well, since they are played too: levels 3-4 with 8
    // seeds make 5 * 8 = 40 runs.
    const size_t total = static_cast<size_t>(last + 1) * static_cast<size_t>(settings.seeds);
    size_t done = 0;
    std::mutex progressMutex;

    std::vector<LevelBalance> rows;
    for (int level = 0; level <= last; ++level) {
        // Each level's money depends on the levels before it: its seeds run in parallel, the
        // levels one after another.
        const int64_t money = MoneyCarriedOver(rows);
        // Sized up front and never resized while the workers run. Each index is claimed once, so
        // the slots can be written without a lock, and seeds keep their places whichever thread
        // finishes first.
        std::vector<BalanceRun> runs(static_cast<size_t>(settings.seeds));
        std::atomic<int> next{0};
        auto work = [&] {
            for (int index = next++; index < settings.seeds; index = next++) {
                const uint64_t seed = settings.firstSeed + static_cast<uint64_t>(index);
                const std::string folder = runPrefix + std::to_string(level) + "-" + std::to_string(seed);
                runs[static_cast<size_t>(index)] = PlayBalanceRun(settings.contentFolder, scratch / folder, level, seed,
                                                                  settings.skill, money, settings.maxFramesPerRun);
                // The lock covers both the count and the callback, so `done` is reported in rising
                // order. A slow callback holds up the other workers as they finish their runs.
                std::lock_guard<std::mutex> lock(progressMutex);
                ++done;
                if (settings.progress) settings.progress(done, total);
            }
        };
        // The calling thread works too, so one thread fewer is started. All must be joined before
        // the runs are summarised, and before the locals that `work` refers to go out of scope.
        std::vector<std::thread> workers;
        for (int i = 1; i < threads; ++i) workers.emplace_back(work);
        work();
        for (std::thread& worker : workers) worker.join();
        rows.push_back(Summarise(level, names[static_cast<size_t>(level)], runs, money));
    }
    // Drops the levels played only for their money. After this a row's index is no longer its
    // level number, so use `row.level`.
    rows.erase(rows.begin(), rows.begin() + settings.firstLevel);
    return rows;
}

std::string BalanceText(const std::vector<LevelBalance>& rows) {
    std::string text;
    char line[256];
    // The widths here must match those of the row format below, or the columns stop lining up.
    std::snprintf(line, sizeof line, "%5s  %-14s %5s %9s %9s %8s %8s %8s %6s %7s %6s\n", "level", "name", "runs",
                  "complete", "upgrades", "time s", "lost at", "money", "squad", "broken", "drops");
    text += line;
    for (const LevelBalance& row : rows) {
        std::snprintf(line, sizeof line, "%5d  %-14s %5d %9s %9s %8s %8s %8s %6s %7s %6s%s\n", row.level,
                      row.name.c_str(), row.runs, Percent(row).c_str(), Figure(row.upgrades).c_str(),
                      Figure(row.playTime).c_str(), LostAt(row).c_str(), Figure(row.moneyEarned).c_str(),
                      Figure(row.squad).c_str(), Figure(row.obstaclesBroken).c_str(),
                      Figure(row.dropsCollected).c_str(), row.errors > 0 ? "  (errors logged)" : "");
        text += line;
    }
    return text;
}

std::string BalanceJson(const std::vector<LevelBalance>& rows) {
    std::string text;
    char line[512];
    for (const LevelBalance& row : rows) {
        // Each object opens with a brace and ends with a newline; RunBalance relies on both to
        // insert the skill. A level without failures shows a `lost_at` of 0.00 here, not a dash.
        std::snprintf(line, sizeof line,
                      "{\"level\":%d,\"name\":\"%s\",\"runs\":%d,\"completed\":%d,\"completion_rate\":%.3f,"
                      "\"money_at_start\":%lld,\"upgrades\":%.1f,\"play_time\":%.2f,\"lost_at\":%.2f,\"money\":%.1f,"
                      "\"squad\":%.1f,\"obstacles_broken\":%.1f,\"drops_collected\":%.1f,\"errors\":%d}\n",
                      row.level, row.name.c_str(), row.runs, row.completed, row.CompletionRate(),
                      static_cast<long long>(row.moneyAtStart), row.upgrades, row.playTime, row.lostAt, row.moneyEarned,
                      row.squad, row.obstaclesBroken, row.dropsCollected, row.errors);
        text += line;
    }
    return text;
}

// The heading takes skill and seeds from `settings`, so pass the ones the rows were played with.
std::string BalanceMarkdown(const std::vector<LevelBalance>& rows, const BalanceSettings& settings) {
    std::string text = "### " + std::string(SkillName(settings.skill)) + " (" + std::to_string(settings.seeds) +
                       " seeds from " + std::to_string(settings.firstSeed) + ")\n\n";
    text += "| level | name | complete | upgrades | play time (s) | lost at (s) | money | squad | obstacles broken | drops "
            "collected |\n";
    text += "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelBalance& row : rows) {
        text += "| " + std::to_string(row.level) + " | " + row.name + " | " + Percent(row) + " | " +
                Figure(row.upgrades) + " | " + Figure(row.playTime) + " | " + LostAt(row) + " | " +
                Figure(row.moneyEarned) + " | " + Figure(row.squad) + " | " + Figure(row.obstaclesBroken) + " | " +
                Figure(row.dropsCollected) + " |\n";
    }
    return text;
}

// Walks the text line by line. A line starting with '#' at any depth ends the section, so a "###
// Notes" below the curve heading is not kept.
std::string CurveSection(const std::string& markdown) {
    constexpr std::string_view kHeading = "## Curve";
    std::string section;
    bool inside = false;
    for (size_t start = 0; start < markdown.size();) {
        size_t end = markdown.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the text.
        if (end == std::string::npos) end = markdown.size();
        const std::string_view line(markdown.data() + start, end - start);
        if (!line.empty() && line.front() == '#') {
            if (inside) break;
            inside = line == kHeading;
        }
        if (inside) section.append(line).push_back('\n');
        start = end + 1;
    }
    while (section.size() >= 2 && section[section.size() - 2] == '\n') section.pop_back();
    // The loop above leaves a single newline at the end and this adds the blank line, so
    // regenerating a file again and again does not pile up empty lines.
    if (!section.empty()) section.push_back('\n');
    return section;
}

std::string BalanceFile(const std::string& previous, const std::string& generated) {
    // Without a heading here, the next regeneration would read the generated text as part of the
    // curve section.
    LUMORA_ASSERT(!generated.empty() && generated.front() == '#', "the generated text opens with a heading");
    return "# Balance\n\n" + CurveSection(previous) + generated;
}

}  // namespace Lumora
