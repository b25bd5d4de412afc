#pragma once

#include "platform/scene/Component.h"
#include "publisher/SoundSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// One sound of AudioManager, authored by clip name (a clip of the sound library).
struct Sound {
    std::string name;
    std::string clip;
    float volume = 0.75f;
    float volumeVariance = 0.1f;
    float pitch = 1.0f;
    float pitchVariance = 0.1f;
    bool loop = false;
    std::string mixerGroup;  // not read
    SoundSource source;      // made at start-up

    static void Describe(FieldBuilder<Sound>& fields);
};

// The publisher's sound player, keyed by name: Play("click") plays the sound of that name with
// its volume and pitch varied at random by up to half their variances either way. The first one
// made on an engine is its instance and lives across scene loads; a later one destroys its own
// object (at the end of the frame). Both make their sources.
class AudioManager : public Component {
public:
    AudioManager() : Component(kTickUpdate) {}
    static void Describe(FieldBuilder<AudioManager>& fields);

    // The current engine's first sound player, while it exists.
    static AudioManager* Instance();

    // A name not among the sounds logs the warning "Sound: <name> not found!" and plays nothing.
    void Play(std::string_view sound);
    void Pause(std::string_view sound);

    const std::vector<Sound>& GetSounds() const { return sounds_; }
    // "Play" and "Pause" with the sound's name as the argument (authored events).
    bool OnMessage(std::string_view method, const std::string& argument) override;

protected:
    void Awake() override;
    // Keeps looping sounds going.
    void Update() override;

private:
    // The sound of that name with a fresh volume and pitch draw, or null (warned).
    Sound* Prepare(std::string_view name);

    std::string mixerGroup_;  // the sources' output group; the back ends have no mixer
    std::vector<Sound> sounds_;
};

}  // namespace Lumora
