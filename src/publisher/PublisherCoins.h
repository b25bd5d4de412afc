#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Lumora {

class Engine;
class World;

// The publisher's coins: the stored int "Coin", which is not the game's money. The chests, the
// raffle, the coin buttons and the stamina shop all change it through here, so that a balance
// never wraps past the int range and every label showing it hears of each change. One per engine
// (its services); the engine's thread only.
class PublisherCoins {
public:
    static constexpr std::string_view kKey = "Coin";
    using ListenerId = uint32_t;
    using Listener = std::function<void(int coins)>;

    explicit PublisherCoins(Engine& engine) : engine_(engine) {}

    // The coins of the engine that runs `world`; null (logged) for a world without one.
    static PublisherCoins* Of(World& world);

    int Get() const;
    // Adds `amount` (a negative one takes), stopping at the ends of the int range.
    void Add(int amount);
    // Takes `amount` when the balance has it and says whether it did.
    bool Spend(int amount);

    // Called with the new balance after every change; the id is never 0.
    ListenerId Subscribe(Listener listener);
    void Unsubscribe(ListenerId id);

private:
    void Store(int coins);

    struct Entry {
        ListenerId id;
        Listener listener;
    };
    Engine& engine_;
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

// a + b kept within the int range: stored counters never wrap.
int SaturatingAdd(int a, int64_t b);

}  // namespace Lumora
