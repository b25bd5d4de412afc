#pragma once

#include "core/audio/AudioClip.h"
#include "core/audio/AudioClips.h"
#include "platform/audio/IAudioBackend.h"

namespace Lumora {

// Synthesises the game's sounds and registers each with the back end under a fixed name
// ("button", "object_hit", "shot", "obstacle_destroyed", "buff", "debuff", "win", "lose",
// "heal", "reward", "scream_1".."scream_3"), and "coin", which has no slot of the library and is
// named by content (a currency's pick-up sound); the shot handler plays "shot". A back end that
// needs no samples gets each sound's length only, with nothing synthesised.
AudioClips BuildDefaultAudioClips(IAudioBackend& backend);

// The background music loop, registered as "music".
AudioClip BuildDefaultMusicClip(IAudioBackend& backend);

}  // namespace Lumora
