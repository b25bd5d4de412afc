#pragma once

#include "core/audio/AudioClip.h"

namespace Lumora {

// Plays one clip at most once per minimum interval (seconds on the audio controller's clock):
// a squad of many guns firing in the same frames is heard as a rapid shot, not as one loud
// smear. Calls inside the interval are dropped, not queued. The interval is shared with every
// other play of the same clip that asks for a minimum delay.
class AudioClipHandler {
public:
    static constexpr float kDefaultMinInterval = 0.07f;

    AudioClipHandler() = default;
    explicit AudioClipHandler(AudioClip clip, float minInterval = kDefaultMinInterval, float volumePercentage = 1.0f);

    void Play() const;

    const AudioClip& Clip() const { return clip_; }
    float MinInterval() const { return minInterval_; }
    float VolumePercentage() const { return volumePercentage_; }

private:
    AudioClip clip_;
    float minInterval_ = kDefaultMinInterval;
    float volumePercentage_ = 1.0f;
};

}  // namespace Lumora
