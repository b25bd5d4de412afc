#pragma once

#include "game/economy/BaseUpgrade.h"
#include "platform/log/Log.h"

#include <concepts>
#include <span>
#include <utility>
#include <vector>

namespace Lumora {

// An upgrade whose stages are records of T (derived from BaseUpgradeStage), authored in stage
// order under "upgrades". A stage can be dropped (content at fault): it keeps its index, so the
// saved levels of the stages around it keep their meaning, but it reads as absent.
template <class T>
    requires std::derived_from<T, BaseUpgradeStage>
class Upgrade : public BaseUpgrade {
public:
    using StageType = T;

    // Every authored stage, dropped ones included.
    std::span<const T> Upgrades() const { return upgrades_; }
    int StageCount() const override { return static_cast<int>(upgrades_.size()); }
    const BaseUpgradeStage* StageAt(int index) const override { return GetStage(index); }

    // The stage the saved level reads (see CurrentStage). A level outside the authored stages
    // (stages removed since it was saved) is set to the last stage first, which the save keeps,
    // with the information line "[Perks]: Perk level is out of range!"; a stand-in leaves it as
    // stored. Null only for an upgrade without a present stage.
    const T* GetCurrentStage() {
        if (!IsValidStage(UpgradeLevel()) && !IsStandIn() && !upgrades_.empty()) {
            SetUpgradeLevel(StageCount() - 1);
            Log::Info("[Perks]: Perk level is out of range!");
        }
        const int index = PresentStageAtOrBelow(UpgradeLevel());
        return index >= 0 ? &upgrades_[static_cast<size_t>(index)] : nullptr;
    }

    // Moves to the next present stage, unless there is none. It does not charge: the buyer
    // pays first.
    void UpgradeStage() override {
        const int next = NextStageIndex();
        if (next < 0) return;
        SetUpgradeLevel(next);
        InvokeOnUpgraded();
    }

    // Null at the last stage.
    const T* GetNextStage() const { return GetStage(NextStageIndex()); }
    // Null outside the stages and for a dropped one.
    const T* GetStage(int64_t index) const {
        if (!IsValidStage(index)) return nullptr;
        const size_t i = static_cast<size_t>(index);
        return i < dropped_.size() && dropped_[i] ? nullptr : &upgrades_[i];
    }

    void SetStages(std::vector<T> stages) {
        upgrades_ = std::move(stages);
        dropped_.clear();
    }
    // Marks stage `index` as absent (an authored stage at fault).
    void DropStage(size_t index) {
        if (index >= upgrades_.size()) return;
        dropped_.resize(upgrades_.size(), false);
        dropped_[index] = true;
    }
    bool IsStageDropped(size_t index) const { return index < dropped_.size() && dropped_[index]; }

    template <class B>
    static void DescribeBase(B& fields) {
        BaseUpgrade::DescribeBase(fields);
        fields.Field("upgrades", &Upgrade::upgrades_);
    }

protected:
    std::vector<T>& MutableStages() { return upgrades_; }

private:
    std::vector<T> upgrades_;
    std::vector<bool> dropped_;  // by stage index; empty when nothing was dropped
};

}  // namespace Lumora
