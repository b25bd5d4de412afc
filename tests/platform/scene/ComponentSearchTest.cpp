/*
 * Checks that a ComponentSearch kept across changes to a world gives the same components, in the
 * same order, as a fresh walk from the roots. One search object lives through a series of tree
 * changes and is compared with the walk after each. A second test covers the hierarchy version,
 * which changes when objects are reparented but not when they are switched on or off.
 */
#include "platform/scene/ComponentSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Lumora {
namespace {

struct Marker : Component {};
struct Other : Component {};

// The reference answer: roots in order, each adding its subtree's markers to the same list, with
// inactive objects left out.
std::vector<Marker*> Walked(World& world) {
    std::vector<Marker*> found;
    for (GameObject* root : world.GetRoots()) root->GetComponentsInChildren<Marker>(found);
    return found;
}

std::vector<Marker*> Searched(World& world, ComponentSearch<Marker>& search) {
    std::vector<Marker*> found;
    search.ForEachActive(world, [&](Marker& m) { found.push_back(&m); });
    return found;
}

// After every kind of change to the tree, a kept search gives what a fresh walk gives.
TEST(ComponentSearch, FollowsEveryChangeOfTheTree) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    GameObject& child = world.CreateObject("Child", &a);
    a.AddComponent<Marker>();
    child.AddComponent<Marker>();
    b.AddComponent<Other>();
    ComponentSearch<Marker> search;

    // Each step works on the tree the earlier ones left, so their order matters. Destroying and
    // the following world step are separate entries because a destroyed item must vanish from
    // results at once, before its memory goes.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"nothing", [] {}},
        {"a marker added", [&] { b.AddComponent<Marker>(); }},
        {"a parent deactivated", [&] { a.SetActive(false); }},
        {"it activated again", [&] { a.SetActive(true); }},
        {"an object moved under another", [&] { child.SetParent(&b); }},
        {"siblings reordered", [&] { b.SetSiblingIndex(0); }},
        {"a new object", [&] { world.CreateObject("C", &a).AddComponent<Marker>(); }},
        {"a component destroyed", [&] { world.Destroy(*a.GetComponent<Marker>()); }},
        {"the end of the frame", [&] { world.Step(1.0f / 60); }},
        {"an object destroyed", [&] { world.Destroy(child); }},
        {"its deletion", [&] { world.Step(1.0f / 60); }},
    };
    // The first step changes nothing; it fills the search, so that later steps test a search that
    // already holds results.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        EXPECT_EQ(Searched(world, search), Walked(world));
        EXPECT_EQ(search.FirstActive(world), Walked(world).empty() ? nullptr : Walked(world).front());
    }
}

TEST(ComponentSearch, ActivationLeavesTheTreeVersionAloneOtherChangesMoveIt) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    uint64_t version = world.HierarchyVersion();
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(world.HierarchyVersion(), version);
    a.SetParent(&b);
    EXPECT_NE(world.HierarchyVersion(), version);

    // Another world never shares versions, so a search kept across worlds searches again.
    World other;
    EXPECT_NE(other.HierarchyVersion(), world.HierarchyVersion());
    ComponentSearch<Marker> search;
    a.AddComponent<Marker>();
    EXPECT_EQ(search.FirstActive(world), a.GetComponent<Marker>());
    // The same search has just found a marker in the first world and must not repeat it for this
    // empty one.
    EXPECT_EQ(search.FirstActive(other), nullptr);
}

}  // namespace
}  // namespace Lumora
