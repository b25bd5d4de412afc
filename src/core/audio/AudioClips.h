#pragma once

#include "core/audio/AudioClip.h"
#include "core/audio/AudioClipHandler.h"

#include <vector>

namespace Lumora {

// The game's sound library. A slot left empty plays nothing (and says so in the log).
struct AudioClips {
    AudioClip buttonSound;
    AudioClip objectHit;
    AudioClip shot;
    AudioClip obstcleDestroyed;
    AudioClip buff;
    AudioClip debuff;
    AudioClip win;
    AudioClip lose;
    AudioClip heal;
    AudioClip reward;
    std::vector<AudioClip> screams;
    AudioClipHandler shotClipHandler;  // the throttled way to play shot
};

}  // namespace Lumora
