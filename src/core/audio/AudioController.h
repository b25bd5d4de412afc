#pragma once

#include "core/audio/AudioClip.h"
#include "core/audio/AudioClips.h"
#include "core/audio/AudioSave.h"
#include "core/audio/AudioType.h"
#include "platform/audio/IAudioBackend.h"

#include <functional>

namespace Lumora {

// The sound service: the sound library, one-shot sounds on a pool of sources, and the volume of
// each audio type (kept in the "audio" save record). Each engine has its own; the static calls
// reach the current engine's. The engine's thread only.
//
// A source is one voice slot of the back end. A sound takes the first source whose voice has
// ended; when all are busy a new source joins the pool, so no sound is cut off.
class AudioController {
public:
    static constexpr const char* SAVE_NAME = "audio";
    // The minimum delay for sounds that many things make at once (bullet hits, coins picked up):
    // a burst is heard as a quick run instead of summing into one loud, clipped smear.
    static constexpr float kBurstSoundSpacing = 0.05f;

    // Where sounds go (not owned; it must outlive its use here). Set it before Init; until then,
    // and while it is none, plays do nothing. Backend() is null also when there is no engine.
    static void SetBackend(IAudioBackend* backend);
    static IAudioBackend* Backend();
    // Seconds that space out sounds (minDelay, clip handlers). Default: a steady clock from the
    // service's first use; the game passes its world's unscaled time so that runs repeat exactly.
    static void SetClock(std::function<double()> clock);

    // Keeps a copy of the library, makes the first audioSourcesPoolSize sources, fetches the
    // "audio" record and applies the saved volumes. Without a library it only logs the error.
    // A second call while initialised is ignored.
    static void Init(const AudioClips* audioClips, int audioSourcesPoolSize);
    static bool IsInitialized();

    // Plays clip once at the sound volume times volumePercentage. Skipped when sound is off, or
    // when minDelay > 0 and the same clip started less than minDelay seconds ago.
    static void PlaySound(const AudioClip& clip, float volumePercentage = 1.0f, float pitch = 1.0f,
                          float minDelay = 0.0f);

    // Volumes are clamped to 0..1 (not a number counts as 0) and start at 1. A change is saved
    // (marks the save as required) and raises the volume-changed listeners.
    static void SetVolume(AudioType audioType, float volume);
    static float GetVolume(AudioType audioType);
    // The volume is above 0.
    static bool IsAudioTypeActive(AudioType audioType);

    using VolumeChangedListener = std::function<void(AudioType audioType, float volume)>;
    // Returns an id for RemoveVolumeChangedListener. Listeners may add or remove listeners while
    // being called; the change applies from the next change of volume.
    static int AddVolumeChangedListener(VolumeChangedListener listener);
    static void RemoveVolumeChangedListener(int id);

    // The library given to Init; an empty one before.
    static AudioClips& GetAudioClips();

    static size_t SourceCount();
};

}  // namespace Lumora
