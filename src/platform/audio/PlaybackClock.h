#pragma once

#include <cmath>
#include <vector>

namespace Lumora {

// How back ends that keep their own time (the silent and the mixing one) age what plays: one rule,
// so that a recorded run ends every sound on the frame a silent run does.

// Takes seconds off every voice's remaining time and drops those whose time is up; a small
// tolerance lets a voice end on the frame its time is up, despite summed rounding.
template <typename Voice>
void AgeVoices(std::vector<Voice>& voices, double seconds) {
    for (Voice& voice : voices) voice.remaining -= seconds;
    std::erase_if(voices, [](const Voice& voice) { return voice.remaining <= 1e-9; });
}

// Moves a playing track's position on by seconds; false when a track that does not loop has come
// to its end (its position is back at 0).
inline bool AdvanceMusicPosition(double& position, double length, bool loop, double seconds) {
    position += seconds;
    if (position < length) return true;
    if (loop) {
        position = std::fmod(position, length);
        return true;
    }
    position = 0.0;
    return false;
}

}  // namespace Lumora
