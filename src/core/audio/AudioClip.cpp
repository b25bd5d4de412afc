/*
 * Registers samples with the back end and pairs the returned id with the clip's name.
 */
#include "core/audio/AudioClip.h"

#include <utility>

namespace Lumora {

AudioClip AudioClip::Register(IAudioBackend& backend, std::string name, std::span<const float> samples,
                              int sampleRate) {
    // Kept as a separate step because name is moved from in the return.
    const AudioClipId id = backend.RegisterClip(name, samples, sampleRate);
    return {std::move(name), id};
}

}  // namespace Lumora
