#pragma once

#include "core/save/ISaveObject.h"

#include <cstdint>

namespace Lumora {

// Save record "Level Number Save": the 0-based number of the level to play next (shown to the
// player as levelNumber + 1). Stored as {"levelNumber": n}; 0 for a new player.
class LevelNumberSave final : public ISaveObject {
public:
    int32_t levelNumber = 0;

    int32_t LevelNumber() const { return levelNumber; }
    // Stops at the largest number rather than wrapping round to a negative one.
    void IncrementLevelNumber() {
        if (levelNumber < INT32_MAX) ++levelNumber;
    }
    void SetLevelNumber(int32_t number) { levelNumber = number; }

    // The field itself is what is stored.
    void Flush() override {}
    void WriteJson(SaveJson& out) const override;
    void ReadJson(const SaveJson& in) override;
};

}  // namespace Lumora
