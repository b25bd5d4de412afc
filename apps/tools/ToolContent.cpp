/*
 * Sets up an engine on a content folder and loads the templates before the levels, because the
 * level loader is handed the template library.
 */
#include "ToolContent.h"

#include "RegisterGameComponents.h"
#include "game/level/LevelContent.h"
#include "platform/content/TemplateLibrary.h"

namespace Lumora {

ToolContent::ToolContent(const std::filesystem::path& contentFolder) : folder_(contentFolder) {
    EngineSettings settings;
    settings.contentFolder = contentFolder;
    engine_ = std::make_unique<Engine>(settings);
    RegisterGameComponents(engine_->GetRegistry());
    engine_->RegisterEngineComponents();
    ContentResult templates = engine_->GetTemplates().LoadFolder(contentFolder / "templates");
    levels_ = LoadLevelContent(contentFolder, engine_->GetTemplates());
    // Errors in either load clear the flag, but construction still completes.
    ok_ = templates.errors.empty() && levels_.Ok();
}

}  // namespace Lumora
