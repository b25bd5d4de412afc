/*
 * Keeps clip data in a vector and an index from name to id. An id is the clip's position plus one,
 * so entries must never be removed or reordered.
 */
#include "platform/audio/AudioClipRegistry.h"

#include "platform/log/Log.h"

namespace Lumora {

AudioClipId AudioClipRegistry::Register(std::string_view name, size_t sampleCount, int sampleRate) {
    if (name.empty()) {
        Log::Error("[Audio]: refused a clip without a name");
        return {};
    }
    if (sampleCount == 0 || sampleRate <= 0) {
        Log::Error("[Audio]: refused clip \"" + std::string(name) + "\": " +
                   (sampleCount == 0 ? std::string("no samples") : "sample rate " + std::to_string(sampleRate)));
        return {};
    }
    // Divides in double before narrowing to seconds: 44100 samples at 22050 give 2.0.
    const float length = static_cast<float>(static_cast<double>(sampleCount) / sampleRate);
    // A known name only has its length updated, so ids already handed out stay valid.
    if (auto it = byName_.find(name); it != byName_.end()) {
        clips_[it->second.value - 1].length = length;
        return it->second;
    }
    clips_.push_back({std::string(name), length});
    // Taken after the push, so the first clip gets 1 and 0 stays free for "none".
    const AudioClipId id{static_cast<uint32_t>(clips_.size())};
    byName_.emplace(std::string(name), id);
    return id;
}

AudioClipId AudioClipRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? AudioClipId{} : it->second;
}

bool AudioClipRegistry::Contains(AudioClipId clip) const { return Get(clip) != nullptr; }

float AudioClipRegistry::Length(AudioClipId clip) const {
    const Clip* found = Get(clip);
    return found ? found->length : 0.0f;
}

const std::string& AudioClipRegistry::Name(AudioClipId clip) const {
    static const std::string kNone;
    const Clip* found = Get(clip);
    return found ? found->name : kNone;
}

// Shared bounds check of the lookups by id; the pointer is valid only until the next Register,
// which may reallocate the vector.
const AudioClipRegistry::Clip* AudioClipRegistry::Get(AudioClipId clip) const {
    if (!clip.IsValid() || clip.value > clips_.size()) return nullptr;
    return &clips_[clip.value - 1];
}

}  // namespace Lumora
