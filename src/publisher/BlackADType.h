#pragma once

#include <cstdint>

namespace Lumora {

// Why an advertisement may be held back, as bit flags. Nothing in the game holds one back; the
// names are there for a caller that decides to (see AreaAdMgr).
enum BlackADType : uint32_t {
    TimeStemp = 1,
    freeTime = 2,
    Area = 4,
    WorkDay = 8,
};

}  // namespace Lumora
