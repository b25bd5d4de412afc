/*
 * Forwards plays to AudioController with a fixed volume share and minimum interval.
 */
#include "core/audio/AudioClipHandler.h"

#include "core/audio/AudioController.h"

#include <utility>

namespace Lumora {

AudioClipHandler::AudioClipHandler(AudioClip clip, float minInterval, float volumePercentage)
    : clip_(std::move(clip)), minInterval_(minInterval), volumePercentage_(volumePercentage) {}

// Pitch stays at 1. The handler keeps no time itself; AudioController tracks the last start by
// clip id.
void AudioClipHandler::Play() const { AudioController::PlaySound(clip_, volumePercentage_, 1.0f, minInterval_); }

}  // namespace Lumora
