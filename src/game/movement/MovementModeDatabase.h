#pragma once

#include "game/movement/MovementModeData.h"

#include <vector>

namespace Lumora {

// The authored movement modes, one record per mode (content/movement/MovementModeDatabase.json).
class MovementModeDatabase {
public:
    MovementModeDatabase() = default;
    explicit MovementModeDatabase(std::vector<MovementModeData> modes) : movementModes_(std::move(modes)) {}

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("movementModes", &MovementModeDatabase::movementModes_);
    }

    int ModesCount() const { return static_cast<int>(movementModes_.size()); }
    // The record at `index`, or null outside the list.
    const MovementModeData* GetModeData(int index) const;
    // The first record of that type in list order, or null when there is none.
    const MovementModeData* GetModeData(MovementModeType modeType) const;
    const std::vector<MovementModeData>& GetModes() const { return movementModes_; }

private:
    std::vector<MovementModeData> movementModes_;
};

}  // namespace Lumora
