#pragma once

#include "core/save/ISaveObject.h"

namespace Lumora {

// Whether the forced ads (banners and interstitials) may show: save record
// "advertisement_forced_ad". On for every player; nothing in the game turns it off. Reward videos
// do not depend on it.
class AdSave final : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "advertisement_forced_ad";

    bool IsForcedAdEnabled() const { return isForcedAdEnabled_; }
    void SetForcedAdEnabled(bool enabled) { isForcedAdEnabled_ = enabled; }

    void WriteJson(SaveJson& out) const override;
    void ReadJson(const SaveJson& in) override;

private:
    bool isForcedAdEnabled_ = true;
};

}  // namespace Lumora
