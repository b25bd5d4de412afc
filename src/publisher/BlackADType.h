#pragma once

#include <cstdint>

namespace Lumora {

// Why an advertisement may be held back, as bit flags. Nothing in the game holds one back; the
// names are there for a caller that decides to (see AreaAdMgr).
enum class BlackADType : uint32_t {
    TimeStemp = 1,
    freeTime = 2,
    Area = 4,
    WorkDay = 8,
};

constexpr BlackADType operator|(BlackADType a, BlackADType b) {
    return static_cast<BlackADType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr BlackADType operator&(BlackADType a, BlackADType b) {
    return static_cast<BlackADType>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// Whether `reasons` holds every flag of `flag`.
constexpr bool HasReason(BlackADType reasons, BlackADType flag) { return (reasons & flag) == flag; }

}  // namespace Lumora
