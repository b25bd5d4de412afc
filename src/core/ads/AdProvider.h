#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

// Which provider serves an ad type. Only the dummy provider exists here; selecting one of the
// outside networks leaves that ad type without a provider.
enum class AdProvider : int32_t {
    Disable = 0,
    Dummy = 1,
    AdMob = 2,
    OtherNetwork = 3,
    LevelPlay = 4,
};

inline constexpr std::pair<std::string_view, AdProvider> kAdProviderNames[] = {
    {"Disable", AdProvider::Disable}, {"Dummy", AdProvider::Dummy},         {"AdMob", AdProvider::AdMob},
    {"OtherNetwork", AdProvider::OtherNetwork}, {"LevelPlay", AdProvider::LevelPlay},
};

inline std::string AdProviderName(AdProvider provider) { return EnumName(provider, kAdProviderNames); }

enum class AdType : int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
};

inline constexpr std::pair<std::string_view, AdType> kAdTypeNames[] = {
    {"Banner", AdType::Banner},
    {"Interstitial", AdType::Interstitial},
    {"RewardedVideo", AdType::RewardedVideo},
};

inline std::string AdTypeName(AdType type) { return EnumName(type, kAdTypeNames); }

}  // namespace Lumora
