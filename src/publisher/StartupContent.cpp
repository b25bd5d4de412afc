/*
 * Counts the problems in the start-up content by running the loaders themselves and reading what
 * they log. A capture collects the entries while the build list, the settings and each listed
 * scene are gone through; the entries are then logged again and the errors among them counted.
 */
#include "publisher/StartupContent.h"

#include "platform/content/ContentError.h"
#include "platform/content/SceneLoader.h"
#include "platform/log/Log.h"
#include "publisher/AreaAdSettings.h"
#include "publisher/SceneBuildList.h"
#include "publisher/VivoStart.h"

#include <vector>

namespace Lumora {

size_t CheckStartupContent(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    std::vector<LogEntry> entries;
    {
        // Counted as the loaders log them, then passed on unchanged.
        LogCapture capture;
        const SceneBuildList list = SceneBuildList::Load(contentFolder);
        AreaAdSettings::Load(contentFolder);
        const SceneLoader loader(contentFolder / "scenes");
        for (const std::string& scene : list.scenes) loader.Check(scene, templates);
        // A list without scenes skips this test, so it draws no further complaint about a build
        // index.
        if (!list.scenes.empty() && list.NameAt(VivoStart::kMenuBuildIndex) != "Game") {
            Log::Error(ContentError{(contentFolder / SceneBuildList::kFileName).generic_string(),
                                    "/scenes/" + std::to_string(VivoStart::kMenuBuildIndex),
                                    "the policy agreement loads this build index: expected \"Game\""}
                           .ToString());
        }
        // Copied out before the capture's scope ends, because the entries are written to the log
        // again below.
        entries = capture.Entries();
    }
    size_t problems = 0;
    for (const LogEntry& entry : entries) {
        Log::Write(entry.level, entry.message);
        // The comparison adds 1 or 0: five entries with two errors give 2.
        problems += entry.level == LogLevel::Error;
    }
    return problems;
}

}  // namespace Lumora
