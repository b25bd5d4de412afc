#pragma once

#include "game/level/LevelsDatabaseLoader.h"
#include "platform/content/ContentError.h"

#include <filesystem>
#include <vector>

namespace Lumora {

class TemplateLibrary;

// The catalogue as the game loads it at start-up: read (LevelsDatabaseLoader), then checked
// (LevelsDatabaseValidator). Every problem of both is logged and listed in the result.
LevelsDatabaseLoad LoadLevelContent(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);

// A whole content folder checked the way the game loads it: the engine's and the game's
// component types registered, every template under <folder>/templates, then the catalogue.
// Returns every problem (each also logged); empty means the content is sound.
std::vector<ContentError> CheckContentFolder(const std::filesystem::path& contentFolder);

}  // namespace Lumora
