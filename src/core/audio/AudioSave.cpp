/*
 * Carries the volumes between the audio controller and a JSON record. Flush copies the live
 * volumes into one list, WriteJson writes that list and ReadJson fills it again, so a volume
 * change reaches the JSON only if Flush runs before WriteJson.
 */
#include "core/audio/AudioSave.h"

#include "core/audio/AudioController.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>
#include <string>

namespace Lumora {

void AudioSave::Flush() {
    volumeDatas_.clear();
    for (AudioType type : kAudioTypes) volumeDatas_.push_back({type, AudioController::GetVolume(type)});
}

void AudioSave::WriteJson(SaveJson& out) const {
    SaveJson array = SaveJson::array();
    for (const VolumeData& data : volumeDatas_) {
        array.push_back({{"AudioType", static_cast<int32_t>(data.audioType)}, {"Volume", FloatJson(data.volume)}});
    }
    out["VolumeDatas"] = std::move(array);
}

void AudioSave::ReadJson(const SaveJson& in) {
    // When the field is absent or not a list, the entries held before stay untouched, because the
    // clearing comes after both checks.
    const SaveJson* array = FindField(in, "VolumeDatas");
    if (!array) return;
    if (!array->is_array()) {
        Log::Warning("[AudioController]: the saved volumes are not a list; the default volumes are used");
        return;
    }
    volumeDatas_.clear();
    for (size_t i = 0; i < array->size(); ++i) {
        const SaveJson& entry = (*array)[i];
        int32_t type = -1;
        VolumeData data;
        const bool complete = ReadField(entry, "AudioType", type) && ReadField(entry, "Volume", data.volume);
        if (!complete || !IsKnownAudioType(type)) {
            Log::Warning("[AudioController]: saved volume " + std::to_string(i) +
                         " has no known audio type or no volume; it is ignored");
            continue;
        }
        // The cast relies on the range check above: a stored 0 becomes Music and 1 becomes Sound,
        // while 2 never gets here.
        data.audioType = static_cast<AudioType>(type);
        volumeDatas_.push_back(data);
    }
}

}  // namespace Lumora
