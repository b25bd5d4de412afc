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

// The table of live ids. Objects acquire an id when they are made and release it the moment they
// are destroyed, even though their memory lives to the end of the frame: from the destroy call
// on, every weak handle to them reads as empty.
//
// There is one table per thread. An engine and everything in its world live on the thread that
// runs it, so their ids and the handles to them are only meaningful there: a handle taken to
// another thread reads as empty or, worse, as an object of that thread, and must not be used.
// Two engines on two threads thus never share or lock a table.
class HandleTable {
public:
    static HandleId Acquire();
    static void Release(HandleId id);
    static bool IsAlive(HandleId id);
    static uint32_t LiveCount();
};

}  // namespace Lumora
