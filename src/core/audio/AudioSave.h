#pragma once

#include "core/audio/AudioType.h"
#include "core/save/ISaveObject.h"

#include <vector>

namespace Lumora {

struct VolumeData {
    AudioType audioType = AudioType::Music;
    float volume = 1.0f;
};

// The volume of each audio type (save record "audio"). The audio controller holds the live
// volumes; Flush copies them in, one entry per type in enumeration order.
class AudioSave final : public ISaveObject {
public:
    const std::vector<VolumeData>& VolumeDatas() const { return volumeDatas_; }

    void Flush() override;
    void WriteJson(SaveJson& out) const override;
    // Entries with an unknown type or without a number for the volume are logged and left out.
    void ReadJson(const SaveJson& in) override;

private:
    std::vector<VolumeData> volumeDatas_;
};

}  // namespace Lumora
