/*
 * Reads and changes the coin balance kept in the engine's stored settings and tells subscribers
 * the new value. The object caches no balance: Get reads the setting afresh, and Add and Spend
 * each work out a new value from it and hand it to Store, which writes first and notifies second.
 */
#include "publisher/PublisherCoins.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <limits>

namespace Lumora {

int SaturatingAdd(int a, int64_t b) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // b is clamped first, so the sum of two int64 values cannot overflow.
    const int64_t sum = static_cast<int64_t>(a) + std::clamp(b, kMin - kMax, kMax - kMin);
    // With a = 2147483647 and b = 5 the sum is 2147483652, which comes back as 2147483647.
    return static_cast<int>(std::clamp(sum, kMin, kMax));
}

PublisherCoins* PublisherCoins::Of(World& world) {
    Engine* engine = Engine::Of(world);
    if (!engine) {
        Log::Error("[Coin]: a world without an engine has no stored coins");
        return nullptr;
    }
    return &engine->Services().Get<PublisherCoins>();
}

int PublisherCoins::Get() const { return engine_.GetStoredSettings().GetInt(kKey, 0); }

void PublisherCoins::Add(int amount) { Store(SaturatingAdd(Get(), amount)); }

bool PublisherCoins::Spend(int amount) {
    const int coins = Get();
    // A negative amount is refused because subtracting it would raise the balance. An amount of 0
    // succeeds on a balance that is not negative, and still notifies the listeners.
    if (amount < 0 || coins < amount) return false;
    Store(coins - amount);
    return true;
}

void PublisherCoins::Store(int coins) {
    engine_.GetStoredSettings().SetInt(kKey, coins);
    // A copy: a listener may subscribe or unsubscribe while it runs.
    const std::vector<Entry> listeners = listeners_;
    // A listener removed during this loop is still called for this change; one added during it
    // first hears of the next.
    for (const Entry& entry : listeners) entry.listener(coins);
}

PublisherCoins::ListenerId PublisherCoins::Subscribe(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void PublisherCoins::Unsubscribe(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace Lumora
