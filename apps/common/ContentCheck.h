#pragma once

#include "platform/content/ContentError.h"

#include <filesystem>
#include <vector>

namespace Lumora {

// A whole content folder checked the way the game loads it: the engine's types and every
// layer's (RegisterGameComponents) registered, every template under <folder>/templates, then
// the catalogue (LoadLevelContent), the rules between its parts (CheckShotLines, CheckAuthoring)
// and the movement modes (MovementModeContent::Load). Returns every problem (each also logged;
// warnings are logged only); empty means the content is sound.
std::vector<ContentError> CheckContentFolder(const std::filesystem::path& contentFolder);

}  // namespace Lumora
