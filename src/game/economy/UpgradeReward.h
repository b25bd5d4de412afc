#pragma once

#include "game/economy/Reward.h"
#include "game/economy/UpgradeType.h"

#include <cstdint>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// Grants upgrade stages for free (a store pack sold for coins). It is no longer available once
// none of its upgrades can go further, and its offer then hides. Authored:
//     { "type": "UpgradeReward", "upgrades": [ { "upgradeType": "Damage", "stages": 1 } ] }
class UpgradeReward : public Reward {
public:
    struct Entry {
        UpgradeType upgradeType = UpgradeType::None;
        int32_t stages = 1;

        static void Describe(FieldBuilder<Entry>& fields);
    };

    static void Describe(FieldBuilder<UpgradeReward>& fields);

    void ApplyReward() override;
    bool CheckDisableState() override;

    std::vector<Entry>& Upgrades() { return upgrades_; }

private:
    std::vector<Entry> upgrades_;
};

}  // namespace Lumora
