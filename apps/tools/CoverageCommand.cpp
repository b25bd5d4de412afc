/*
 * Prints a table of content kinds with the number of levels that use them, and fails if a kind is
 * unused. The table goes to standard output and the verdict to standard error, so the table can be
 * redirected alone. The exit code is 2 for wrong usage, 1 for content problems or unused kinds,
 * and 0 otherwise.
 */
#include "Coverage.h"
#include "ToolCommands.h"
#include "ToolContent.h"

#include <cstdio>

namespace Lumora {

int RunCoverage(const std::vector<std::string>& args) {
    ToolArguments arguments;
    // The list of known options is empty, so an option with a value is refused whatever its name.
    if (!arguments.Parse(args) || !arguments.Unknown({}).empty() || arguments.Words().size() > 1) {
        std::fputs("usage: lumora-tools coverage [DIR]\n", stderr);
        return 2;
    }
    const std::string folder = arguments.Words().empty() ? "content" : arguments.Words()[0];
    ToolContent content(folder);
    if (!content.Ok()) {
        std::fprintf(stderr, "lumora-tools coverage: %s has problems (lumora-tools validate lists them)\n", folder.c_str());
        return 1;
    }
    int unused = 0;
    std::printf("%-12s %-22s %s\n", "group", "kind", "levels");
    for (const CoverageEntry& entry : ContentCoverage(content.Catalogue())) {
        std::printf("%-12s %-22s %d%s\n", entry.group.c_str(), entry.kind.c_str(), entry.levels,
                    entry.levels == 0 ? "  (no level uses it)" : "");
        unused += entry.levels == 0 ? 1 : 0;
    }
    if (unused > 0) {
        std::fprintf(stderr, "%s: %d kind%s no level uses\n", folder.c_str(), unused, unused == 1 ? "" : "s");
        return 1;
    }
    std::fprintf(stderr, "%s: every kind is used\n", folder.c_str());
    return 0;
}

}  // namespace Lumora
