#pragma once

#include "core/save/ISaveObject.h"

#include <cstdint>

namespace Lumora {

// Counts the second-stage finishes reached; the spawner picks the bonus stage by it.
class BonusStageSave final : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "Bonus Stage Save";

    int32_t GetBonusStageId() const { return bonusStageId_; }
    void SetBonusStageId(int32_t value) { bonusStageId_ = value; }
    // Stored only; the game neither reads nor changes it.
    float GetBonusStageProgress() const { return bonusStageProgress_; }
    void SetBonusStageProgress(float value) { bonusStageProgress_ = value; }

    void WriteJson(SaveJson& out) const override {
        WriteField(out, "bonusStageId", bonusStageId_);
        WriteField(out, "bonusStageProgress", bonusStageProgress_);
    }
    void ReadJson(const SaveJson& in) override {
        ReadField(in, "bonusStageId", bonusStageId_);
        ReadField(in, "bonusStageProgress", bonusStageProgress_);
    }

private:
    int32_t bonusStageId_ = 0;
    float bonusStageProgress_ = 0.0f;
};

}  // namespace Lumora
