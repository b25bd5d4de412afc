/*
 * Loads the catalogue and then validates it, appending the validator's findings after the loader's
 * errors so that the caller gets one list.
 */
#include "game/level/LevelContent.h"

#include "game/level/LevelsDatabaseValidator.h"

namespace Lumora {

LevelsDatabaseLoad LoadLevelContent(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    LevelsDatabaseLoad result = LevelsDatabaseLoader::Load(contentFolder, templates);
    // Validation runs even when loading has reported errors.
    std::vector<ContentError> problems = LevelsDatabaseValidator::Validate(*result.database);
    result.errors.insert(result.errors.end(), problems.begin(), problems.end());
    return result;
}

}  // namespace Lumora
