// lumora-tools: content tools for level designers (docs/levels.md).
#include "ContentCheck.h"
#include "ToolCommands.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Printed whole for a call without arguments, for --help or -h, and when main matches no command.
constexpr const char* kUsage =
    "usage: lumora-tools COMMAND ...\n"
    "  validate [DIR]\n"
    "      load the content folder DIR (default: content) as the game does and check every\n"
    "      record; prints one line per problem (file: record path: what is wrong) and exits\n"
    "      with 0 only when there is none\n"
    "  generate --settings FILE --seed S --out DIR [--count N] [--first K] [--name PREFIX]\n"
    "           [--movement Classic|Sideways] [--squad Humanoid|Generic] [--reward N] [--content DIR]\n"
    "      write N levels (seeds S, S+1, ...) made from generation settings, as DIR/PREFIXkk.json\n"
    "  scene-from-level LEVEL OUT [--content DIR]\n"
    "      write the level editor scene of a level file\n"
    "  level-from-scene SCENE OUT [--content DIR]\n"
    "      write the level file an editor scene's placement components describe\n"
    "  balance [--levels RANGE] [--seeds N] [--skill novice|normal|expert] [--json] [--markdown FILE]\n"
    "      play levels with the autopilot over many seeds and print a table per level (docs/balance.md)\n"
    "  coverage [DIR]\n"
    "      list every kind of content the catalogue offers with the number of levels that use it;\n"
    "      exits with 0 only when every kind is used\n";

// Returns the exit status: 0 when neither the returned list nor the log holds an error, else 1.
// Warnings are shown but leave the status alone.
int Validate(const std::string& folder) {
    using namespace Lumora;
    // Every problem is logged as it is found, in the form the game logs it; those lines are the
    // tool's output. Errors that are not content problems are counted too.
    size_t loggedErrors = 0;
    // Errors go to stdout and warnings to stderr, so redirecting stdout keeps the errors alone;
    // other levels are dropped.
    Log::SetSink([&loggedErrors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            ++loggedErrors;
            // A string_view need not end in a null character, so the length is passed as the
            // precision, which printf takes as an int.
            std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
        } else if (level == LogLevel::Warning) {
            std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
        }
    });
    std::vector<ContentError> problems = CheckContentFolder(folder);
    // The sink holds a reference to the local loggedErrors, so it must be gone before this
    // function returns.
    Log::SetSink(nullptr);
    // Pushes the buffered error lines out ahead of the summary on stderr, which keeps the order
    // when both streams share a terminal.
    std::fflush(stdout);
    // The larger count, not the sum, since one problem can be both returned and logged: 3 returned
    // and 5 logged give 5, not 8.
    size_t count = std::max(problems.size(), loggedErrors);
    if (count == 0) {
        std::fprintf(stderr, "%s: no problems found\n", folder.c_str());
        return 0;
    }
    std::fprintf(stderr, "%s: %zu problem%s found\n", folder.c_str(), count, count == 1 ? "" : "s");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        // Help that was asked for is normal output with status 0; a call without arguments is a
        // usage mistake, so stderr and 2.
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    // The empty case has returned above, so begin() + 1 is at most end().
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // With two or more operands this condition fails and no later name matches, so the call ends
    // in the usage text and status 2.
    if (command == "validate" && rest.size() <= 1) return Validate(rest.empty() ? "content" : rest[0]);
    if (command == "generate") return Lumora::RunGenerate(rest);
    if (command == "scene-from-level") return Lumora::RunSceneFromLevel(rest);
    if (command == "level-from-scene") return Lumora::RunLevelFromScene(rest);
    if (command == "balance") return Lumora::RunBalance(rest);
    if (command == "coverage") return Lumora::RunCoverage(rest);
    std::fprintf(stderr, "lumora-tools: unknown command\n%s", kUsage);
    return 2;
}
