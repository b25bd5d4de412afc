#pragma once

#include <cstdint>

namespace Lumora {

// Identity of something that can be destroyed. Index 0 is the null id. A slot's generation
// changes when its owner is destroyed, so an old id never resolves to a newer owner.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const HandleId&) const = default;
};

// Process-wide table of live ids (main thread only). Objects acquire an id when they are made
// and release it the moment they are destroyed, even though their memory lives to the end of
// the frame: from the destroy call on, every weak handle to them reads as empty.
class HandleTable {
public:
    static HandleId Acquire();
    static void Release(HandleId id);
    static bool IsAlive(HandleId id);
    static uint32_t LiveCount();
};

}  // namespace Lumora
