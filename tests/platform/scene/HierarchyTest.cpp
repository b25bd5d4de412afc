/*
 * Checks the object tree: how transforms combine through parents, what reparenting keeps, how
 * switching a parent off affects lookups below it, and which parents are refused. The tests build
 * small trees in a World and compare poses within a tolerance, because rotations leave rounding
 * errors.
 */
#include "platform/scene/World.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Marker : Component {};
struct Other : Component {};

TEST(Hierarchy, WorldTransformsComposeThroughParents) {
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});  // +Z turns into +X
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
    // parent's 10 to x 12.
    ExpectNear(child.GetTransform().GetPosition(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child.GetTransform().GetLossyScale(), {2, 2, 2});

    child.GetTransform().SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), which the turn about y
    // leaves alone and the scale of 2 halves.
    ExpectNear(child.GetTransform().GetLocalPosition(), {0, 2, 0});
}

TEST(Hierarchy, ReparentingKeepsTheWorldPose) {
    World world;
    GameObject& a = world.CreateObject("A");
    a.GetTransform().SetPosition({1, 2, 3});
    GameObject& b = world.CreateObject("B");
    b.GetTransform().SetPosition({5, 5, 5});
    b.GetTransform().SetLocalEulerAngles({0, 45, 0});
    a.SetParent(&b);
    ExpectNear(a.GetTransform().GetPosition(), {1, 2, 3});
    // With false the local pose is kept instead of the world pose; without a parent the two are
    // then the same.
    a.SetParent(nullptr, false);
    ExpectNear(a.GetTransform().GetPosition(), a.GetTransform().GetLocalPosition());
}

TEST(Hierarchy, EulerRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 0, 5}, {45, 180, 90}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quat q = Quat::FromEuler(e);
        Quat back = Quat::FromEuler(q.ToEuler());
        Vec3 probe{0.3f, -0.7f, 0.2f};
        // Different angles can describe the same rotation, so a turned probe vector is compared
        // and not the angles themselves.
        ExpectNear(q * probe, back * probe);
    }
}

TEST(Hierarchy, ActiveInHierarchyFollowsParentsAndLookupsSkipInactive) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& mid = world.CreateObject("Mid", &root);
    GameObject& leaf = world.CreateObject("Leaf", &mid);
    leaf.AddComponent<Marker>();
    root.AddComponent<Other>();

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), leaf.GetComponent<Marker>());
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), root.GetComponent<Other>());
    EXPECT_EQ(root.FindChild("Mid/Leaf"), &leaf);
    EXPECT_EQ(world.FindObject("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(world.FindObject("Leaf"), &leaf);

    mid.SetActive(false);
    // The leaf's own flag is untouched; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(leaf.IsActiveSelf());
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), leaf.GetComponent<Marker>());
    EXPECT_EQ(world.FindObject("Leaf"), nullptr);

    // Moving it out from under the inactive parent makes it active again.
    leaf.SetParent(&root);
    EXPECT_TRUE(leaf.IsActiveInHierarchy());
}

TEST(Hierarchy, RefusesCyclesAndParentsOfAnotherWorld) {
    World world;
    World other;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B", &a);
    GameObject& stranger = other.CreateObject("Stranger");
    // Collects the failed asserts of the refused calls below so that the test can go on and read
    // their messages.
    AssertCapture asserts;
    a.SetParent(&b);
    a.SetParent(&a);
    b.SetParent(&stranger);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetParent(), &a);
    // Has to be an ASSERT, because entries 0 and 2 are read next.
    ASSERT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(asserts.Failures()[0].message, "Cannot parent \"A\" under itself or one of its children");
    EXPECT_EQ(asserts.Failures()[2].message, "Cannot parent \"A/B\" under an object of another world");
}

}  // namespace
}  // namespace Lumora
