#pragma once

#include <cstdint>
#include <type_traits>

namespace Lumora {

// A small dense number per C++ type, for tables indexed by type (component and system lookups).
// Numbers are handed out on first use, so they differ from run to run: never store or print them.
using TypeId = uint32_t;

namespace Detail {
TypeId NextTypeId();  // thread-safe
}

template <class T>
TypeId TypeIdOf() {
    if constexpr (!std::is_same_v<T, std::remove_cv_t<T>>) {
        return TypeIdOf<std::remove_cv_t<T>>();
    } else {
        static const TypeId id = Detail::NextTypeId();
        return id;
    }
}

}  // namespace Lumora
