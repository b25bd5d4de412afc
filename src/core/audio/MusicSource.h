#pragma once

#include "core/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <utility>

namespace Lumora {

// The background music of a scene: one looping clip at the music volume. Destroying the
// component stops the music. The audio back end must outlive the component.
class MusicSource final : public Component {
public:
    MusicSource() = default;
    explicit MusicSource(AudioClip clip) : clip_(std::move(clip)) {}
    ~MusicSource() override;

    void SetClip(AudioClip clip) { clip_ = std::move(clip); }
    const AudioClip& Clip() const { return clip_; }

    // From now on the music follows changes of the music volume. Calling it again does nothing.
    void Init();
    // Starts the loop from its beginning at the current music volume (also at volume 0, so that
    // raising the volume later brings it in).
    void Activate();
    bool IsPlaying() const { return playing_; }

protected:
    void OnDestroy() override;

private:
    void Release();

    AudioClip clip_;
    int volumeListener_ = 0;
    bool playing_ = false;  // this source started the back end's music
};

}  // namespace Lumora
