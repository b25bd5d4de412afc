#pragma once

#include "platform/log/Assert.h"
#include "platform/log/Log.h"
#include "platform/time/Random.h"

#include <utility>
#include <vector>

namespace Lumora {

// One entry of a weighted list: picked with a probability proportional to its weight.
template <class T>
class WeightedItem {
public:
    WeightedItem() = default;
    WeightedItem(float weight, T item) : weight(weight), item(std::move(item)) {}

    float Weight() const { return weight; }
    const T& Item() const { return item; }

    float weight = 1.0f;
    T item{};

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("weight", &WeightedItem::weight).Field("item", &WeightedItem::item);
    }
};

// Picks one item at random, with probability proportional to its weight. The list is either
// its own or a caller's, used in place (no copy), so a pick always sees the authored weights.
template <class T>
class WeightedList {
public:
    using Items = std::vector<WeightedItem<T>>;

    WeightedList() : items_(&own_) {}
    explicit WeightedList(Items& items) : items_(&items) {}
    WeightedList(const WeightedList& other) : own_(other.own_), items_(other.items_ == &other.own_ ? &own_ : other.items_) {}
    WeightedList& operator=(const WeightedList& other) {
        own_ = other.own_;
        items_ = other.items_ == &other.own_ ? &own_ : other.items_;
        return *this;
    }

    Items& GetItems() { return *items_; }
    const Items& GetItems() const { return *items_; }

    // The sum of the weights, in list order.
    float TotalWeight() const {
        float total = 0.0f;
        for (const WeightedItem<T>& entry : *items_) total += entry.weight;
        return total;
    }

    // A weighted pick through the game's seedable random source. Null (with an error) for an
    // empty list; the first item (with a warning) when no item has any weight.
    const T* GetRandomItem(Random& random) const {
        if (items_->empty()) {
            Log::Error("Weighted list can't be empty");
            return nullptr;
        }
        const float total = TotalWeight();
        if (total == 0.0f) {
            Log::Warning("All weights are 0. Returning element with index 0.");
            return &items_->front().item;
        }
        // Negative weights are an authoring mistake: there is nothing to be proportional to.
        if (total < 0.0f) {
            Log::Error("Weighted list has a negative total weight. Returning element with index 0.");
            return &items_->front().item;
        }
        return ItemAt(random.Range(0.0f, total));
    }

    // The item a draw r (0..TotalWeight) selects: the first whose running sum reaches r; the
    // first item when r overshoots the sum through rounding.
    const T* ItemAt(float r) const {
        LUMORA_ASSERT(!items_->empty(), "ItemAt on an empty weighted list");
        if (items_->empty()) return nullptr;
        float running = 0.0f;
        for (const WeightedItem<T>& entry : *items_) {
            running += entry.weight;
            if (r <= running) return &entry.item;
        }
        return &items_->front().item;
    }

private:
    Items own_;
    Items* items_;
};

}  // namespace Lumora
