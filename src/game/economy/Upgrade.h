#pragma once

#include "game/economy/BaseUpgrade.h"
#include "platform/log/Log.h"

#include <concepts>
#include <span>
#include <utility>
#include <vector>

namespace Lumora {

// An upgrade whose stages are records of T (derived from BaseUpgradeStage), authored in stage
// order under "upgrades".
template <class T>
    requires std::derived_from<T, BaseUpgradeStage>
class Upgrade : public BaseUpgrade {
public:
    using StageType = T;

    std::span<const T> Upgrades() const { return upgrades_; }
    int StageCount() const override { return static_cast<int>(upgrades_.size()); }
    const BaseUpgradeStage* StageAt(int index) const override { return GetStage(index); }

    // The stage at UpgradeLevel. A level outside the stages (stages removed since it was
    // saved) is set to the last stage first, which the save keeps, with the information line
    // "[Perks]: Perk level is out of range!". Null only for an upgrade without stages.
    const T* GetCurrentStage() {
        if (upgrades_.empty()) return nullptr;
        if (!IsValidStage(UpgradeLevel())) {
            SetUpgradeLevel(StageCount() - 1);
            Log::Info("[Perks]: Perk level is out of range!");
        }
        return &upgrades_[static_cast<size_t>(UpgradeLevel())];
    }

    void UpgradeStage() override {
        if (!IsValidStage(static_cast<int64_t>(UpgradeLevel()) + 1)) return;
        SetUpgradeLevel(UpgradeLevel() + 1);
        InvokeOnUpgraded();
    }

    // Null at the last stage.
    const T* GetNextStage() const { return GetStage(static_cast<int64_t>(UpgradeLevel()) + 1); }
    // Null outside the stages.
    const T* GetStage(int64_t index) const {
        return IsValidStage(index) ? &upgrades_[static_cast<size_t>(index)] : nullptr;
    }

    void SetStages(std::vector<T> stages) { upgrades_ = std::move(stages); }

    template <class B>
    static void DescribeBase(B& fields) {
        BaseUpgrade::DescribeBase(fields);
        fields.Field("upgrades", &Upgrade::upgrades_);
    }

protected:
    std::vector<T>& MutableStages() { return upgrades_; }

private:
    std::vector<T> upgrades_;
};

}  // namespace Lumora
