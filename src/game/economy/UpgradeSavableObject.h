#pragma once

#include "core/save/ISaveObject.h"

#include <cstdint>

namespace Lumora {

// The saved progress of one upgrade, the record "upgrades:<type name>": the index of its
// current stage (0 for a new player).
class UpgradeSavableObject final : public ISaveObject {
public:
    UpgradeSavableObject() = default;
    explicit UpgradeSavableObject(int32_t level) : upgradeLevel(level) {}

    int32_t upgradeLevel = 0;

    void WriteJson(SaveJson& out) const override { WriteField(out, "upgradeLevel", upgradeLevel); }
    void ReadJson(const SaveJson& in) override { ReadField(in, "upgradeLevel", upgradeLevel); }
};

}  // namespace Lumora
