#pragma once

#include "platform/content/ContentError.h"

#include <filesystem>
#include <vector>

namespace Lumora {

// A whole content folder checked with the code that loads it for the game: the engine's types and
// every layer's (RegisterGameComponents) registered, every template under <folder>/templates,
// every scene under <folder>/scenes, the settings (Startup.json, Host.json, GameData.json), the
// catalogue and its levels (LoadLevelContent), the rules between its parts (CheckShotLines,
// CheckAuthoring), the movement modes, the economy, monetisation and start-up content. When all
// of that is sound, the Game scene is started on a scratch data folder and played for a few
// frames, and every error the game logs then is a problem too. Returns every problem (each also
// logged; warnings are logged only); empty means the content is sound.
std::vector<ContentError> CheckContentFolder(const std::filesystem::path& contentFolder);

}  // namespace Lumora
