#pragma once

#include "game/records/LevelsDatabaseLoader.h"
#include "platform/content/ContentError.h"

#include <filesystem>
#include <vector>

namespace Lumora {

class TemplateLibrary;

// The catalogue as the game loads it at start-up: read (LevelsDatabaseLoader), then checked
// (LevelsDatabaseValidator). Every problem of both is logged and listed in the result. (The
// check of a whole content folder, which needs every layer's types, is CheckContentFolder in
// apps/common.)
LevelsDatabaseLoad LoadLevelContent(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);

}  // namespace Lumora
