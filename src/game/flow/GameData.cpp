/*
 * Binds the three authored JSON keys to the private members that hold them, so that content
 * loading can fill the record.
 */
#include "game/flow/GameData.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void GameData::Describe(FieldBuilder<GameData>& fields) {
    fields.Field("loadLevelInMainMenu", &GameData::loadLevelInMainMenu_)
        .Field("randomizeLevelsAfterReachingLast", &GameData::randomizeLevelsAfterReachingLast_)
        .Field("invulnerabilityAfterRevive", &GameData::invulnerabilityAfterRevive_);
}

}  // namespace Lumora
