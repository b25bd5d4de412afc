#pragma once

#include "platform/audio/AudioIds.h"
#include "platform/audio/IAudioBackend.h"

#include <span>
#include <string>

namespace Lumora {

// A sound registered with the audio back end, known by its name. A default-constructed clip is
// "none", as an unassigned slot of the sound library: playing it is logged and does nothing.
struct AudioClip {
    std::string name;
    AudioClipId id;

    bool IsValid() const { return id.IsValid(); }

    // Registers mono float samples under name (replacing what the name held). When the back end
    // refuses them (it logs why) the clip keeps the name but is none.
    static AudioClip Register(IAudioBackend& backend, std::string name, std::span<const float> samples,
                              int sampleRate);
};

}  // namespace Lumora
