#pragma once

#include "game/records/LevelsDatabaseLoader.h"
#include "platform/engine/Engine.h"

#include <filesystem>
#include <memory>

namespace Lumora {

// What the authoring tools read of a content folder: every layer's types registered, the
// templates and the catalogue loaded as the game loads them. Problems are logged as they are
// found; Ok says whether there were any.
class ToolContent {
public:
    explicit ToolContent(const std::filesystem::path& contentFolder);

    bool Ok() const { return ok_; }
    const LevelsDatabase& Catalogue() const { return *levels_.database; }
    const TemplateLibrary& Templates() { return engine_->GetTemplates(); }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
    LevelsDatabaseLoad levels_;
    bool ok_ = true;
};

}  // namespace Lumora
