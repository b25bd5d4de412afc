#include "game/records/HorizontalGroup.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace Lumora {
namespace {

class FakePickable : public Component, public IPickableGameplayElement {
public:
    bool CanBePickedUp() const override { return pickable; }
    void SetCanBePickedUp(bool canBePickedUp) override { pickable = canBePickedUp; }
    float GetPosZ() const override { return z; }
    PickedUpEvent& OnPickedUp() override { return event; }
    void Take() { event.Invoke(*this); }

    float z = 0.0f;
    bool pickable = true;
    PickedUpEvent event;
};

class HorizontalGroupTest : public ::testing::Test {
protected:
    FakePickable& Make(float z) {
        auto& pickable = world_.CreateObject("Pickable").AddComponent<FakePickable>();
        pickable.z = z;
        return pickable;
    }
    World world_;
};

// The row's depth is its first member's, never the nearest member's.
TEST_F(HorizontalGroupTest, JoinsWithinTwoTenthsOfTheFirstMember) {
    HorizontalGroup row(Make(50.0f));
    struct Case {
        float z;
        bool joins;
    } offers[] = {
        {50.15f, true},
        {50.2f, false},   // exactly 0.2 away is outside
        {50.19f, true},
        {49.81f, true},
        {50.25f, false},  // near the 50.19 member, but measured from 50.0
    };
    for (const Case& offer : offers) {
        EXPECT_EQ(row.TryAdd(Make(offer.z)), offer.joins) << offer.z;
    }
    EXPECT_EQ(row.Count(), 4u);
    EXPECT_EQ(row.GetPosZ(), 50.0f);
}

TEST_F(HorizontalGroupTest, TakingOneMemberMakesTheWholeRowUntakeable) {
    FakePickable& a = Make(10.0f);
    FakePickable& b = Make(10.0f);
    FakePickable& c = Make(10.1f);
    FakePickable& elsewhere = Make(20.0f);
    HorizontalGroup row(a);
    row.TryAdd(b);
    row.TryAdd(c);
    HorizontalGroup other(elsewhere);

    b.Take();
    EXPECT_FALSE(a.pickable);
    EXPECT_FALSE(b.pickable);
    EXPECT_FALSE(c.pickable);
    EXPECT_TRUE(elsewhere.pickable);
    // The group let go of its members, so a second take changes nothing and costs nothing.
    EXPECT_EQ(a.event.Count() + b.event.Count() + c.event.Count(), 0u);
    EXPECT_EQ(elsewhere.event.Count(), 1u);
}

// Groups are dropped at every level clear while the pooled members live on, and members can be
// destroyed with their pool while a group still lists them.
TEST_F(HorizontalGroupTest, OutlivesOrIsOutlivedByItsMembersSafely) {
    FakePickable& kept = Make(5.0f);
    FakePickable& destroyed = Make(5.0f);
    {
        HorizontalGroup row(kept);
        row.TryAdd(destroyed);
        world_.Destroy(destroyed.GetGameObject());
        world_.Step(0.016f);
    }
    EXPECT_EQ(kept.event.Count(), 0u);
    kept.Take();
    EXPECT_TRUE(kept.pickable);
}

}  // namespace
}  // namespace Lumora
