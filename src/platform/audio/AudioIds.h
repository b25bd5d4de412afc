#pragma once

#include <cstdint>

namespace Lumora {

// Handles of the audio back end; 0 is "none". Ids are never reused within one back end, so a stale
// voice id simply reports that it is no longer playing.
struct AudioClipId {
    uint32_t value = 0;
    bool IsValid() const { return value != 0; }
    bool operator==(const AudioClipId&) const = default;
};

struct AudioVoiceId {
    uint32_t value = 0;
    bool IsValid() const { return value != 0; }
    bool operator==(const AudioVoiceId&) const = default;
};

}  // namespace Lumora
