/*
 * Plays one clip through the back end and keeps its volume in step with the controller. Init
 * subscribes to volume changes, Activate starts the loop, and Release undoes both.
 */
#include "core/audio/MusicSource.h"

#include "core/audio/AudioController.h"
#include "platform/log/Log.h"

namespace Lumora {

MusicSource::~MusicSource() {
    // Also here: a component that never woke gets no OnDestroy, and neither the music nor the
    // volume listener may outlive it.
    Release();
}

void MusicSource::Init() {
    // An id of 0 stands for no listener.
    if (volumeListener_ != 0) return;
    volumeListener_ = AudioController::AddVolumeChangedListener([this](AudioType type, float volume) {
        // Changes before Activate can be ignored, since Activate reads the current volume itself.
        if (type != AudioType::Music || !playing_) return;
        if (IAudioBackend* backend = AudioController::Backend()) backend->SetMusicVolume(volume);
    });
}

void MusicSource::Activate() {
    if (!clip_.IsValid()) {
        Log::Error("[MusicSource]: Music clip is null");
        return;
    }
    IAudioBackend* backend = AudioController::Backend();
    if (!backend) {
        Log::Error("[MusicSource]: No audio back end is installed; the music is not played");
        return;
    }
    backend->PlayMusic(clip_.id, AudioController::GetVolume(AudioType::Music), true);
    playing_ = true;
}

void MusicSource::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor. Clearing the id and the flag makes the second run
// do nothing, so it cannot stop music that another source has started since.
void MusicSource::Release() {
    if (volumeListener_ != 0) {
        AudioController::RemoveVolumeChangedListener(volumeListener_);
        volumeListener_ = 0;
    }
    if (!playing_) return;
    playing_ = false;
    if (IAudioBackend* backend = AudioController::Backend()) backend->StopMusic();
}

}  // namespace Lumora
