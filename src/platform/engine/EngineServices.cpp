#include "platform/engine/EngineServices.h"

namespace Lumora {

size_t EngineServices::NextTypeId() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void EngineServices::Store(size_t id, void* service, Deleter deleter) {
    if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
    slots_[id] = service;
    owned_.push_back({id, service, deleter});
}

void EngineServices::Clear() {
    // A destructor may ask for a service again (made anew, then destroyed in a later round).
    while (!owned_.empty()) {
        Owned last = owned_.back();
        owned_.pop_back();
        slots_[last.id] = nullptr;
        last.deleter(last.service);
    }
}

}  // namespace Lumora
