/*
 * Loads a content folder into a temporary engine and gathers what each loader and check returns
 * into one error list. Templates are loaded first because the level, economy, monetization and
 * startup steps all take the engine's template library. A step that reports errors does not stop
 * the ones after it, so a single run shows as many problems as it can.
 */
#include "ContentCheck.h"

#include "AuthoringCheck.h"
#include "RegisterGameComponents.h"
#include "ShotLineCheck.h"
#include "core/ads/MonetizationInitModule.h"
#include "game/economy/EconomyContent.h"
#include "game/level/LevelContent.h"
#include "game/movement/MovementModeContent.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "publisher/StartupContent.h"

#include <system_error>

namespace Lumora {

std::vector<ContentError> CheckContentFolder(const std::filesystem::path& contentFolder) {
    std::vector<ContentError> errors;
    EngineSettings settings;
    settings.contentFolder = contentFolder;
    Engine engine(settings);
    RegisterGameComponents(engine.GetRegistry());
    engine.RegisterEngineComponents();

    const std::filesystem::path templates = contentFolder / "templates";
    std::error_code ec;
    // With the error code passed in, a path that cannot be queried gives false instead of
    // throwing, so it is reported like a missing folder and the remaining checks still run.
    if (std::filesystem::is_directory(templates, ec)) {
        ContentResult loaded = engine.GetTemplates().LoadFolder(templates);
        errors.insert(errors.end(), loaded.errors.begin(), loaded.errors.end());
    } else {
        ReportContentError(errors, ContentError{templates.generic_string(), "", "no template folder"});
    }

    LevelsDatabaseLoad levels = LoadLevelContent(contentFolder, engine.GetTemplates());
    errors.insert(errors.end(), levels.errors.begin(), levels.errors.end());
    // Both checks read across the catalogue's records, so they are skipped without a readable one;
    // the load errors added above then stand alone.
    if (levels.database && levels.database->IsReadable()) {
        // Keeps this engine current while the shot check builds objects in its world; the scope
        // ends with this block.
        Engine::CurrentScope scope(engine);
        std::vector<ContentError> shots = CheckShotLines(*levels.database, engine.GetTemplates(), engine.GetWorld());
        errors.insert(errors.end(), shots.begin(), shots.end());
        std::vector<ContentError> authoring = CheckAuthoring(*levels.database);
        errors.insert(errors.end(), authoring.begin(), authoring.end());
    }

    MovementModeContentLoad movement = MovementModeContent::Load(contentFolder);
    errors.insert(errors.end(), movement.errors.begin(), movement.errors.end());

    std::vector<ContentError> economy = CheckEconomyContent(contentFolder, engine.GetTemplates());
    errors.insert(errors.end(), economy.begin(), economy.end());

    std::vector<ContentError> monetization = CheckMonetizationContent(contentFolder, engine.GetTemplates());
    errors.insert(errors.end(), monetization.begin(), monetization.end());
    CheckStartupContent(contentFolder, engine.GetTemplates());  // logged, and counted by the caller
    return errors;
}

}  // namespace Lumora
