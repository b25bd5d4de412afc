#include "ContentCheck.h"

#include "AuthoringCheck.h"
#include "GameSession.h"
#include "RegisterGameComponents.h"
#include "ShotLineCheck.h"
#include "core/ads/MonetizationInitModule.h"
#include "core/startup/StartupModules.h"
#include "game/economy/EconomyContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameData.h"
#include "game/level/LevelContent.h"
#include "game/movement/MovementModeContent.h"
#include "platform/content/RecordReader.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "publisher/HostSettings.h"
#include "publisher/SceneBuildList.h"
#include "publisher/StartupContent.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

void Append(std::vector<ContentError>& errors, const std::vector<ContentError>& more) {
    errors.insert(errors.end(), more.begin(), more.end());
}

// Every scene file, each checked as the scene loader checks it before it builds a scene.
void CheckScenes(const fs::path& contentFolder, const TemplateLibrary& templates, std::vector<ContentError>& errors) {
    const fs::path folder = contentFolder / "scenes";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        ReportContentError(errors, ContentError{folder.generic_string(), "", "no scene folder"});
        return;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The build list names scenes and is no scene; the start-up content check reads it.
        if (it->path().filename() == fs::path(SceneBuildList::kFileName).filename()) continue;
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    const SceneLoader loader(folder);
    for (const fs::path& file : files) {
        std::error_code fileError;
        if (!fs::is_regular_file(file, fileError)) {
            ReportContentError(errors, ContentError{file.generic_string(), "", "not a scene file"});
            continue;
        }
        loader.Check(file.stem().string(), templates, &errors);
    }
}

// The files of content/settings, each read by the code that reads it for the game.
void CheckSettings(Engine& engine, std::vector<ContentError>& errors) {
    const fs::path& contentFolder = engine.GetSettings().contentFolder;
    StartupModules(engine).ReadSettings(&errors);
    HostSettings::Load(contentFolder, &errors);
    GameData gameData;
    RecordReader(engine.GetTemplates()).ReadFile(contentFolder / "settings" / GameController::kGameDataFile, gameData, &errors);
}

// A data folder of its own for the trial run, so that no player's save is read or written.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "lumora-validate-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// What only a run finds: the Game scene started as the game starts it (services up, menu shown,
// the first level built behind it) and a few frames played. Every error it logs is a problem.
void TrialRun(const fs::path& contentFolder, std::vector<ContentError>& errors) {
    constexpr int kFrames = 3;
    ScratchDataFolder data;
    const std::string sceneFile = (contentFolder / "scenes" / "Game.json").generic_string();
    if (data.Path().empty()) {
        ReportContentError(errors, ContentError{sceneFile, "", "no scratch data folder for the trial run"});
        return;
    }
    std::vector<std::string> logged;
    {
        LogCapture capture;
        EngineSettings settings;
        settings.contentFolder = contentFolder;
        settings.dataFolder = data.Path();
        GameSession session(settings);
        const bool started = session.Start("Game");
        if (started) session.GetEngine().RunFrames(kFrames);
        session.Quit();
        for (const LogEntry& entry : capture.Entries()) {
            if (entry.level == LogLevel::Error) logged.push_back(entry.message);
        }
        if (!started && logged.empty()) logged.push_back("the Game scene could not be started");
    }
    for (const std::string& message : logged) {
        ReportContentError(errors, ContentError{sceneFile, "", "the game reports: " + message});
    }
}

}  // namespace

std::vector<ContentError> CheckContentFolder(const std::filesystem::path& contentFolder) {
    std::vector<ContentError> errors;
    size_t startupProblems = 0;
    {
        EngineSettings settings;
        settings.contentFolder = contentFolder;
        Engine engine(settings);
        RegisterGameComponents(engine.GetRegistry());
        engine.RegisterEngineComponents();

        const fs::path templates = contentFolder / "templates";
        std::error_code ec;
        if (fs::is_directory(templates, ec)) {
            Append(errors, engine.GetTemplates().LoadFolder(templates).errors);
        } else {
            ReportContentError(errors, ContentError{templates.generic_string(), "", "no template folder"});
        }

        CheckScenes(contentFolder, engine.GetTemplates(), errors);
        CheckSettings(engine, errors);
        LevelsDatabaseLoad levels = LoadLevelContent(contentFolder, engine.GetTemplates());
        Append(errors, levels.errors);
        if (levels.database && levels.database->IsReadable()) {
            Engine::CurrentScope scope(engine);
            Append(errors, CheckShotLines(*levels.database, engine.GetTemplates(), engine.GetWorld()));
            Append(errors, CheckAuthoring(*levels.database));
        }
        Append(errors, MovementModeContent::Load(contentFolder).errors);
        Append(errors, CheckEconomyContent(contentFolder, engine.GetTemplates()));
        Append(errors, CheckMonetizationContent(contentFolder, engine.GetTemplates()));
        startupProblems = CheckStartupContent(contentFolder, engine.GetTemplates());  // logged, and counted by the caller
    }
    // Only over sound content: every problem above would be reported again, less precisely.
    if (errors.empty() && startupProblems == 0) TrialRun(contentFolder, errors);
    return errors;
}

}  // namespace Lumora
