#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace Lumora {

// The volume groups. The values are stored in the "audio" save record.
enum class AudioType : int32_t {
    Music = 0,
    Sound = 1,
};

inline constexpr std::pair<std::string_view, AudioType> kAudioTypeNames[] = {
    {"Music", AudioType::Music},
    {"Sound", AudioType::Sound},
};

inline constexpr int kAudioTypeCount = 2;
inline constexpr AudioType kAudioTypes[kAudioTypeCount] = {AudioType::Music, AudioType::Sound};

inline constexpr bool IsKnownAudioType(int32_t value) { return value >= 0 && value < kAudioTypeCount; }

}  // namespace Lumora
