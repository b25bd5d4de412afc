#include "core/types/SimpleCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora {
namespace {

// Listeners of game events unsubscribe and subscribe from inside the event (a label disabled by
// the level change it listens to, say); none of that may skip, repeat or resurrect a listener.
TEST(SimpleCallback, ListenersChangingTheListDuringInvoke) {
    MulticastCallback<int> event;
    std::vector<std::string> calls;
    MulticastCallback<int>::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);  // removed before its turn: not called
        event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int) { calls.push_back("second"); });
    MulticastCallback<int>::ListenerId self = 0;
    self = event.AddListener([&](int) {
        calls.push_back("once");
        event.RemoveListener(self);
    });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "once"}));  // "late" waits for the next
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));

    event.Clear();
    EXPECT_FALSE(event.HasListeners());
    EXPECT_FALSE(event.RemoveListener(second));
}

// A drag handler subscribed twice runs twice per drag, and each subscription goes on its own.
TEST(SimpleCallback, EachSubscriptionCountsOnItsOwn) {
    SimpleVector2Callback dragged;
    std::vector<Vec2> seen;
    auto record = [&](Vec2 delta) { seen.push_back(delta); };
    const auto first = dragged.AddListener(record);
    dragged.AddListener(record);
    EXPECT_EQ(dragged.Count(), 2u);

    dragged.Invoke({1.0f, 2.0f});
    EXPECT_EQ(seen, (std::vector<Vec2>{{1.0f, 2.0f}, {1.0f, 2.0f}}));

    EXPECT_TRUE(dragged.RemoveListener(first));
    EXPECT_FALSE(dragged.RemoveListener(first));
    EXPECT_EQ(dragged.Count(), 1u);
    seen.clear();
    dragged.Invoke({3.0f, 0.0f});
    EXPECT_EQ(seen, (std::vector<Vec2>{{3.0f, 0.0f}}));
}

}  // namespace
}  // namespace Lumora
