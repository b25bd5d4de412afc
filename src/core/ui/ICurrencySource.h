#pragma once

#include <cstdint>
#include <functional>

namespace Lumora {

// What a balance display needs of a currency: its amount and word of each change. The currency
// system implements it; UI code sees nothing else of it. A source lives as long as its engine
// (or at least as long as anything subscribed to it), so listeners may keep a plain pointer.
class ICurrencySource {
public:
    using SubscriptionId = uint32_t;
    // Called after the amount changed, with the change (0 when the amount was set outright).
    using ChangeListener = std::function<void(int32_t difference)>;

    virtual ~ICurrencySource() = default;

    virtual int32_t GetAmount() const = 0;
    // Returns an id for Unsubscribe (never 0).
    virtual SubscriptionId Subscribe(ChangeListener listener) = 0;
    // Unknown or already removed ids are ignored.
    virtual void Unsubscribe(SubscriptionId id) = 0;
};

}  // namespace Lumora
