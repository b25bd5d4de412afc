#pragma once

#include <cstddef>

namespace Lumora::Bench {

// Heap allocations made by this program so far (global operator new is replaced in
// AllocationCounter.cpp).
size_t AllocationCount();

}  // namespace Lumora::Bench
