#pragma once

#include "platform/audio/AudioIds.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

// Names, ids and lengths of registered clips, shared by the audio back ends (each keeps the
// samples in its own form). Registration input is checked and logged here.
class AudioClipRegistry {
public:
    // An invalid id (logged) for an empty name, no samples or a sample rate <= 0. A known name
    // keeps its id and gets the new length.
    AudioClipId Register(std::string_view name, size_t sampleCount, int sampleRate);
    AudioClipId Find(std::string_view name) const;
    bool Contains(AudioClipId clip) const;
    float Length(AudioClipId clip) const;              // seconds; 0 for an unknown clip
    const std::string& Name(AudioClipId clip) const;  // empty for an unknown clip

private:
    struct Clip {
        std::string name;
        float length = 0.0f;
    };
    const Clip* Get(AudioClipId clip) const;

    std::vector<Clip> clips_;  // id value - 1
    std::map<std::string, AudioClipId, std::less<>> byName_;
};

}  // namespace Lumora
