// lumora-tools: content tools for level designers.
//   lumora-tools validate [DIR]   checks a content folder (default "content") as the game loads it
#include "ContentCheck.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: lumora-tools validate [DIR]\n"
    "  validate   load the content folder DIR (default: content) as the game does and check every\n"
    "             record; prints one line per problem (file: record path: what is wrong) and exits\n"
    "             with 0 only when there is none\n";

int Validate(const std::string& folder) {
    using namespace Lumora;
    // Every problem is logged as it is found, in the form the game logs it; those lines are the
    // tool's output. Errors that are not content problems are counted too.
    size_t loggedErrors = 0;
    Log::SetSink([&loggedErrors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            ++loggedErrors;
            std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
        } else if (level == LogLevel::Warning) {
            std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
        }
    });
    std::vector<ContentError> problems = CheckContentFolder(folder);
    Log::SetSink(nullptr);
    std::fflush(stdout);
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
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "validate" && args.size() <= 2) return Validate(args.size() == 2 ? args[1] : "content");
    std::fprintf(stderr, "lumora-tools: unknown command\n%s", kUsage);
    return 2;
}
