/*
 * Looks up mode records by list index or by type, returning pointers into the database's own
 * vector that last only as long as it does.
 */
#include "game/movement/MovementModeDatabase.h"

namespace Lumora {

const MovementModeData* MovementModeDatabase::GetModeData(int index) const {
    if (index < 0 || index >= ModesCount()) return nullptr;
    return &movementModes_[static_cast<size_t>(index)];
}

const MovementModeData* MovementModeDatabase::GetModeData(MovementModeType modeType) const {
    for (const MovementModeData& mode : movementModes_) {
        if (mode.MovementModeTyple() == modeType) return &mode;
    }
    return nullptr;
}

}  // namespace Lumora
