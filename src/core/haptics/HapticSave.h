#pragma once

#include "core/save/ISaveObject.h"

namespace Lumora {

// The player's vibration switch (save record "haptic"). On for a new player.
class HapticSave final : public ISaveObject {
public:
    bool IsActive() const { return isActive_; }
    void SetActive(bool active) { isActive_ = active; }

    void WriteJson(SaveJson& out) const override;
    void ReadJson(const SaveJson& in) override;

private:
    bool isActive_ = true;
};

}  // namespace Lumora
