#pragma once

#include "game/records/LevelsDatabaseLoader.h"

#include <memory>
#include <string>
#include <string_view>

namespace Lumora {

class LevelData;

// One level file read on its own (as the catalogue's loader reads it), for the authoring tools.
// `result.database` holds the one level; the level is null when the text could not be read.
struct LevelFileRead {
    LevelsDatabaseLoad load;
    const LevelData* level = nullptr;
};

LevelFileRead ReadLevelFile(const std::string& fileName, std::string_view text, const TemplateLibrary& templates);

}  // namespace Lumora
