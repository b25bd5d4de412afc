#pragma once

#include <cstddef>

namespace Lumora::Bench {

// Heap allocations made by this program so far (global operator new is replaced in
// AllocationCounter.cpp).
size_t AllocationCount();
// While on, any allocation stops the program (SIGTRAP), so a debugger shows who allocated.
void TrapAllocations(bool on);

}  // namespace Lumora::Bench
