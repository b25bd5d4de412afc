/*
 * Runs the balance command: reads the options, plays the levels once for each requested skill, and
 * reports as a table, JSON lines or a Markdown file. One settings object serves every skill; only
 * the skill and the progress callback change between rounds. Results go to stdout, while progress
 * and messages go to stderr, so the results can be piped. Bad options return 2 before any run; a
 * failed round, an unwritable file or errors logged by the game return 1.
 */
#include "Balance.h"
#include "ToolCommands.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Lumora {
namespace {

constexpr const char* kBalanceUsage =
    "usage: lumora-tools balance [--levels RANGE] [--seeds N] [--first-seed S] [--skill SKILLS] [--threads N]\n"
    "                            [--content DIR] [--json] [--markdown FILE]\n"
    "  RANGE: N or A-B (level numbers, 0 first; default every level)\n"
    "  SKILLS: novice, normal or expert, or several joined by commas (default normal)\n";

// The whole text must be a number that fits: "", "12x", " 12" and "+12" all fail. `out` may
// already have changed on failure, as with "12x", so test the result before using it.
bool ParseInt(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "N" or "A-B"; the last level below 0 means the catalogue's last.
bool ParseRange(const std::string& text, int& first, int& last) {
    // Splits at the first dash: "2-5" gives 2 and 5. "-5" has nothing on its left and fails, and
    // "5-2" fails because it runs backwards.
    const size_t dash = text.find('-');
    long long a = 0;
    long long b = 0;
    if (dash == std::string::npos) {
        // The upper limit keeps the casts to int in range. Whether the level exists is for
        // PlayBalance to check.
        if (!ParseInt(text, a) || a < 0 || a > 1'000'000) return false;
        b = a;
    } else if (!ParseInt(text.substr(0, dash), a) || !ParseInt(text.substr(dash + 1), b) || a < 0 || b < a ||
               b > 1'000'000) {
        return false;
    }
    // Written only on success, so a refused range leaves the caller's defaults alone.
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

// Adds the skills in the order written, repeats included. Those before a bad word have already
// been added when it returns false.
bool ParseSkills(const std::string& text, std::vector<AutopilotSkill>& skills) {
    size_t start = 0;
    while (start <= text.size()) {
        // The last word has no comma after it and ends at the text's end. For "novice,expert" the
        // words are 0-6 and 7-13, then `start` becomes 14 and the loop stops. A trailing comma
        // passes an empty word to ParseSkill instead of being skipped.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<AutopilotSkill> skill = ParseSkill(std::string_view(text).substr(start, comma - start));
        if (!skill) return false;
        skills.push_back(*skill);
        start = comma + 1;
    }
    return !skills.empty();
}

// A bar on stderr that redraws itself in place.
void DrawProgress(size_t done, size_t total, const char* skill) {
    constexpr int kWidth = 30;
    // Multiplies before dividing, as whole numbers: 5 of 16 runs fill 30 * 5 / 16 = 9 places. An
    // empty total shows a full bar.
    const int filled = total > 0 ? static_cast<int>(kWidth * done / total) : kWidth;
    // The carriage return goes back over the old bar. The precision cuts the row of marks to the
    // filled part and the padded empty string makes up the rest, so the width stays the same.
    std::fprintf(stderr, "\r%-6s [%.*s%*s] %zu/%zu runs", skill, filled, "##############################", kWidth - filled,
                 "", done, total);
    // The last run ends the line, so later output does not overwrite the bar.
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Has to open with a heading, which BalanceFile asserts. The text repeats rules held in code, such
// as the limit of five attempts from kMaxAttempts, so change them together.
constexpr const char* kMarkdownIntro =
    "## How the table is made\n"
    "\n"
    "The shipped levels played by the autopilot, each on fresh saves over several seeds, at three\n"
    "skills. Made by `lumora-tools balance`; `./lumora balance` builds and regenerates this file (the\n"
    "command it runs is at the end).\n"
    "\n"
    "- **Skills.** `expert` is the autopilot as `lumora-sim --autopilot` plays: it decides where to run\n"
    "  ten times a second from the track in view and moves the finger straight there. `normal` reacts\n"
    "  0.25 s late, aims about 0.3 units off and moves the finger a little slower; `novice` reacts\n"
    "  0.45 s late, aims about 0.6 units off (a squad member's width), moves slower still and decides\n"
    "  six times a second.\n"
    "- **Upgrades.** The player replays normally: they play the levels in order and replay a level until\n"
    "  it is completed. The money they bring to a level is, over every level before it, what one\n"
    "  attempt earned on average (at the same skill) times the attempts a completion takes (one over\n"
    "  the completion rate, at most five). The autopilot spends it on the menu, cheapest next upgrade\n"
    "  stage first, before it presses play; `upgrades` is the stages it bought.\n"
    "- **Columns.** `level`: the number `lumora-sim --level` takes (0 first). `complete`: the share\n"
    "  of runs that reached the level's end. Medians over the\n"
    "  runs: `play time` in game seconds from the press of play to the outcome (completed runs),\n"
    "  `lost at` the game seconds at which the failed runs ended (a dash when none failed), `money`\n"
    "  earned until back on the menu (drops, gates and the completion reward), `squad` at the finish\n"
    "  (completed runs), `obstacles broken` by the squad's shots, `drops collected`. A `## Curve`\n"
    "  section at the top is the designer's: regenerating the file keeps it.\n"
    "\n";

}  // namespace

int RunBalance(const std::vector<std::string>& args) {
    ToolArguments arguments;
    if (!arguments.Parse(args, {"--json"})) return 2;
    const std::vector<std::string> known = {"--levels", "--seeds",   "--first-seed", "--skill",
                                            "--threads", "--content", "--markdown"};
    const std::vector<std::string> unknown = arguments.Unknown(known);
    // Stray words are refused like unknown options, since the command takes options only.
    if (!unknown.empty() || !arguments.Words().empty()) {
        if (!unknown.empty()) std::fprintf(stderr, "lumora-tools balance: unknown option %s\n", unknown[0].c_str());
        std::fputs(kBalanceUsage, stderr);
        return 2;
    }
    BalanceSettings settings;
    std::vector<AutopilotSkill> skills;
    long long number = 0;
    // Returns the exit code as well, so that a check can report and leave in one statement.
    auto fail = [](const char* what) {
        std::fprintf(stderr, "lumora-tools balance: %s\n%s", what, kBalanceUsage);
        return 2;
    };
    // Without the option the defaults 0 and -1 stay, which means every level.
    if (auto range = arguments.Option("--levels"); range && !ParseRange(*range, settings.firstLevel, settings.lastLevel)) {
        return fail("--levels takes N or A-B with A <= B");
    }
    if (auto seeds = arguments.Option("--seeds")) {
        if (!ParseInt(*seeds, number) || number < 1 || number > 10'000) return fail("--seeds takes a number from 1 to 10000");
        settings.seeds = static_cast<int>(number);
    }
    if (auto seed = arguments.Option("--first-seed")) {
        if (!ParseInt(*seed, number) || number < 0) return fail("--first-seed takes a number from 0");
        settings.firstSeed = static_cast<uint64_t>(number);
    }
    if (auto threads = arguments.Option("--threads")) {
        // 0 is refused here; leaving the option out keeps the setting at 0, which means one thread
        // per core.
        if (!ParseInt(*threads, number) || number < 1 || number > 256) return fail("--threads takes a number from 1 to 256");
        settings.threads = static_cast<int>(number);
    }
    if (auto skill = arguments.Option("--skill")) {
        if (!ParseSkills(*skill, skills)) return fail("--skill takes novice, normal or expert (several joined by commas)");
    } else {
        skills.push_back(AutopilotSkill::Normal);
    }
    if (auto content = arguments.Option("--content")) settings.contentFolder = *content;
    const bool json = arguments.Flag("--json");
    const std::optional<std::string> markdownFile = arguments.Option("--markdown");

    std::string markdown = kMarkdownIntro;
    // Errors logged in any round turn this off for good. The results are still written; only the
    // closing message and the exit code change.
    bool clean = true;
    for (AutopilotSkill skill : skills) {
        settings.skill = skill;
        settings.progress = nullptr;
        // The bar is drawn only on a terminal, so a redirected stderr is not filled with redrawn
        // lines.
        if (::isatty(STDERR_FILENO)) {
            const char* name = SkillName(skill);
            settings.progress = [name](size_t done, size_t total) { DrawProgress(done, total, name); };
        }
        std::string error;
        const std::optional<std::vector<LevelBalance>> rows = PlayBalance(settings, &error);
        // Ends the command at once: results of earlier skills have been printed by now, but the
        // Markdown file is not touched.
        if (!rows) {
            std::fprintf(stderr, "lumora-tools balance: %s\n", error.c_str());
            return 1;
        }
        for (const LevelBalance& row : *rows) clean = clean && row.errors == 0;
        if (json) {
            // The skill on every line, so that lines of several skills stay apart.
            const std::string lines = BalanceJson(*rows);
            // This field brings its own opening brace, so each line is copied from its second
            // character: {"level":0,... becomes {"skill":"normal","level":0,...
            const std::string field = std::string("{\"skill\":\"") + SkillName(skill) + "\",";
            for (size_t start = 0; start < lines.size();) {
                const size_t end = lines.find('\n', start);
                std::printf("%s%s\n", field.c_str(), lines.substr(start + 1, end - start - 1).c_str());
                start = end + 1;
            }
        } else if (!markdownFile) {
            // With --markdown the table goes to the file alone, whereas --json prints its lines
            // either way. The skill is named only when there are several tables to tell apart.
            std::printf("%s%s", skills.size() > 1 ? (std::string(SkillName(skill)) + ":\n").c_str() : "",
                        BalanceText(*rows).c_str());
        }
        markdown += BalanceMarkdown(*rows, settings) + "\n";
    }
    if (markdownFile) {
        std::string skillList;
        for (AutopilotSkill skill : skills) skillList += (skillList.empty() ? "" : ",") + std::string(SkillName(skill));
        markdown += "Regenerate: `build/bin/lumora-tools balance --skill " + skillList + " --seeds " +
                    std::to_string(settings.seeds) + " --markdown " + *markdownFile + "`\n";
        std::string previous;
        // The old file must be read before the stream below truncates it, or its curve section
        // would be lost. If it cannot be opened, `previous` stays empty.
        if (std::ifstream existing(*markdownFile, std::ios::binary); existing) {
            previous.assign(std::istreambuf_iterator<char>(existing), {});
        }
        std::ofstream file(*markdownFile, std::ios::binary | std::ios::trunc);
        file << BalanceFile(previous, markdown);
        // Flushing brings out write errors while they can still be reported. A file that could not
        // be opened fails the same test.
        if (!file.flush()) {
            std::fprintf(stderr, "lumora-tools balance: cannot write %s\n", markdownFile->c_str());
            return 1;
        }
        std::fprintf(stderr, "wrote %s\n", markdownFile->c_str());
    }
    // Pushes the results out before the closing message, so that they come first when both streams
    // share a terminal.
    std::fflush(stdout);
    if (!clean) std::fprintf(stderr, "lumora-tools balance: the game logged errors during some runs (above)\n");
    return clean ? 0 : 1;
}

}  // namespace Lumora
