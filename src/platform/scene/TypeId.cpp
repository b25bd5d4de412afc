#include "platform/scene/TypeId.h"

#include <atomic>

namespace Lumora::Detail {

TypeId NextTypeId() {
    // Only ever counts up; engines on other threads may take numbers at the same time.
    static std::atomic<TypeId> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Lumora::Detail
