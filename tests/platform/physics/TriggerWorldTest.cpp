/*
 * Drives a trigger world through small scripted scenes and one long random scene, and checks which
 * overlapping pairs it reports as entering and leaving. Volumes, layers, enabling and lifetime
 * change between steps; Step then fills one TriggerEvents with the difference from the step
 * before, so a check on events has to follow its own Step. The random test keeps a parallel list
 * of proxies and derives the expected pairs and events from it by brute force. The last test holds
 * the id map against std::map under mixed inserts and erases.
 */
#include "platform/physics/ProxyIdMap.h"
#include "platform/physics/TriggerWorld.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace Lumora {
namespace {

using Pairs = std::vector<TriggerPair>;

// The radius defaults to 0.5 and y is fixed at 0, so two default spheres overlap when their
// centres are at most 1.0 apart in the XZ plane.
TriggerVolume SphereAt(float x, float z, float r = 0.5f) { return TriggerVolume::Sphere({x, 0.0f, z}, r); }

TEST(TriggerWorld, EnterAndExitOverSteps) {
    TriggerWorld world;
    TriggerEvents events;
    ProxyId a = world.CreateProxy(SphereAt(0, 0), 0);
    ProxyId b = world.CreateProxy(SphereAt(0.9f, 0), 0);
    ProxyId c = world.CreateProxy(SphereAt(5, 0), 0);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    EXPECT_EQ(c, 2u);

    world.Step(events);
    EXPECT_EQ(events.enters, (Pairs{{a, b}}));
    EXPECT_TRUE(events.exits.empty());

    world.Step(events);  // nothing moved: no events, the pair stays
    EXPECT_TRUE(events.enters.empty());
    EXPECT_TRUE(events.exits.empty());
    EXPECT_EQ(world.CurrentPairs(), (std::vector<uint64_t>{TriggerPair::MakeKey(a, b)}));

    // c moves onto a from the far side along Z; b moves away: one exit and one enter in one step.
    world.UpdateVolume(c, SphereAt(0, 0.8f));
    // After both moves c is 0.8 from a, while b is 3 from a and about 3.1 from c, so a-b ends and
    // a-c begins.
    world.UpdateVolume(b, SphereAt(3, 0));
    world.Step(events);
    EXPECT_EQ(events.exits, (Pairs{{a, b}}));
    EXPECT_EQ(events.enters, (Pairs{{a, c}}));

    // Destroying ends its pairs in the next step; the id is gone at once and not reused.
    EXPECT_TRUE(world.DestroyProxy(a));
    EXPECT_FALSE(world.IsValid(a));
    // d lies 0.3 from c and would also be 0.5 from a. Only c-d may enter below, which shows that
    // the destroyed a takes part in no new pair.
    ProxyId d = world.CreateProxy(SphereAt(0, 0.5f), 0);
    EXPECT_EQ(d, 3u);
    world.Step(events);
    EXPECT_EQ(events.exits, (Pairs{{a, c}}));
    EXPECT_EQ(events.enters, (Pairs{{c, d}}));
}

TEST(TriggerWorld, LayersAndEnabling) {
    TriggerWorld world;
    TriggerEvents events;
    world.Layers().SetCollision(3, 5, false);
    world.Layers().SetCollision(5, 5, false);
    ProxyId a = world.CreateProxy(SphereAt(0, 0), 3);
    ProxyId b = world.CreateProxy(SphereAt(0, 0), 5);
    ProxyId c = world.CreateProxy(SphereAt(0, 0), 5);
    world.Step(events);
    EXPECT_TRUE(events.enters.empty()) << "3-5 and 5-5 are filtered out";

    world.SetLayer(b, 4);  // 4 meets 3 and 5
    world.Step(events);
    EXPECT_EQ(events.enters, (Pairs{{a, b}, {b, c}}));

    world.SetEnabled(a, false);
    world.Step(events);
    EXPECT_EQ(events.exits, (Pairs{{a, b}}));
    EXPECT_TRUE(events.enters.empty());

    // Toggling back and forth between steps changes nothing.
    world.SetEnabled(a, true);
    // a ends disabled and c ends on layer 5, just as at the last step. Events compare the state at
    // one step with the state at the step before, so detours in between leave no trace.
    world.SetEnabled(a, false);
    world.SetLayer(c, 4);
    world.SetLayer(c, 5);
    world.Step(events);
    EXPECT_TRUE(events.enters.empty());
    EXPECT_TRUE(events.exits.empty());

    // b-c has stayed a pair and must not enter again; a-b returns because a is enabled, and a-c is
    // new because 3-5 is now allowed.
    world.SetEnabled(a, true);
    world.Layers().SetCollision(3, 5, true);  // the matrix applies from the next step on
    world.Step(events);
    EXPECT_EQ(events.enters, (Pairs{{a, b}, {a, c}}));

    // a-b survives this move only because 3-5 was allowed above.
    world.SetLayer(b, 5);  // now b and c are both on 5, which does not meet itself
    world.Step(events);
    EXPECT_EQ(events.exits, (Pairs{{b, c}}));
    EXPECT_TRUE(events.enters.empty());
}

TEST(TriggerWorld, BadInputIsLoggedAndRejected) {
    LogCapture capture;
    TriggerWorld world;
    EXPECT_EQ(world.CreateProxy(SphereAt(0, 0), 32), kInvalidProxyId);
    EXPECT_EQ(world.CreateProxy(SphereAt(0, 0), -1), kInvalidProxyId);
    EXPECT_EQ(world.CreateProxy(TriggerVolume::Sphere({NAN, 0, 0}, 1.0f), 0), kInvalidProxyId);
    ProxyId a = world.CreateProxy(SphereAt(0, 0), 0);
    EXPECT_EQ(a, 0u) << "failed creations use no id";

    EXPECT_FALSE(world.UpdateVolume(a, TriggerVolume::Sphere({0, 0, 0}, -2.0f)));
    EXPECT_EQ(world.GetVolume(a)->radius, 0.5f) << "the old volume is kept";
    EXPECT_FALSE(world.UpdateVolume(99, SphereAt(0, 0)));
    EXPECT_FALSE(world.SetLayer(a, 40));
    EXPECT_EQ(world.GetLayer(a), 0);
    EXPECT_FALSE(world.DestroyProxy(99));
    EXPECT_TRUE(world.DestroyProxy(a));
    EXPECT_FALSE(world.DestroyProxy(a));
    EXPECT_FALSE(world.Layers().SetCollision(0, 32, false));

    EXPECT_TRUE(capture.Contains("[Physics] CreateProxy: layer 32 is outside 0..31"));
    EXPECT_TRUE(capture.Contains("[Physics] CreateProxy: bad volume: center is not finite"));
    EXPECT_TRUE(capture.Contains("[Physics] UpdateVolume: bad volume for proxy 0: sphere radius must be finite and not negative"));
    EXPECT_TRUE(capture.Contains("[Physics] DestroyProxy: no proxy 0"));
    // One entry for each refused call: three creations, two volume updates, one layer change, two
    // destroys and one matrix change make 9. A refusal that logged twice, or a valid call that
    // logged, would break the count.
    EXPECT_EQ(capture.Entries().size(), 9u);
}

// The brute-force reference: every allowed pair of live, enabled proxies, tested exactly.
struct RefProxy {
    // The test's own copy of a proxy's state. A change made to the world must be mirrored here
    // before the next Step, or the two pair lists drift apart.
    ProxyId id;
    TriggerVolume volume;
    int layer;
    bool enabled;
};

// Starting j at i + 1 visits each pair once and never pairs a proxy with itself. The result is
// sorted because it is compared element by element with CurrentPairs and later fed to
// set_difference, which needs sorted input.
std::vector<uint64_t> BruteForcePairs(const std::vector<RefProxy>& proxies, const LayerMatrix& layers) {
    std::vector<uint64_t> pairs;
    for (size_t i = 0; i < proxies.size(); ++i) {
        for (size_t j = i + 1; j < proxies.size(); ++j) {
            const RefProxy& a = proxies[i];
            const RefProxy& b = proxies[j];
            if (!a.enabled || !b.enabled || !layers.Collides(a.layer, b.layer)) continue;
            if (VolumesOverlap(a.volume, b.volume)) pairs.push_back(TriggerPair::MakeKey(a.id, b.id));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// A road scene with every kind of change the broad phase must keep up with: small moves along Z
// (the sorted order changes a little), jumps (recycling), births and deaths, layer changes and
// enable toggles, on all shapes including turned ones. Any pair the sweep misses shows up here.
TEST(TriggerWorld, MatchesBruteForceOverManySteps) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto range = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };

    TriggerWorld world;
    LayerMatrix& layers = world.Layers();
    layers.SetCollision(1, 1, false);
    layers.SetCollision(2, 3, false);
    layers.SetCollision(0, 4, false);

    auto randomVolume = [&](float z) {
        Vec3 c{range(-3.0f, 3.0f), range(0.0f, 2.0f), z};
        Quat q = (rng() % 2) ? Quat::Identity() : Quat::FromEuler({range(0, 360), range(0, 360), range(0, 360)});
        switch (rng() % 3) {
            case 0: return TriggerVolume::Box(c, {range(0.1f, 1.0f), range(0.1f, 1.0f), range(0.05f, 2.0f)}, q);
            case 1: return TriggerVolume::Sphere(c, range(0.05f, 0.8f));
            default: return TriggerVolume::Capsule(c, range(0.05f, 0.5f), range(0.0f, 1.0f), rng() % 3, q);
        }
    };

    std::vector<RefProxy> live;
    // Parallel to live: speed[i] belongs to live[i], so both must be pushed and erased together.
    std::vector<float> speed;
    auto spawn = [&]() {
        TriggerVolume v = randomVolume(range(-20.0f, 20.0f));
        int layer = static_cast<int>(rng() % 5);
        ProxyId id = world.CreateProxy(v, layer);
        ASSERT_NE(id, kInvalidProxyId);
        live.push_back({id, v, layer, true});
        speed.push_back(range(-0.6f, 0.6f));
    };
    for (int i = 0; i < 200; ++i) spawn();

    std::vector<uint64_t> previous;
    TriggerEvents events;
    size_t totalEnters = 0;
    for (int step = 0; step < 300; ++step) {
        for (size_t i = 0; i < live.size(); ++i) {
            RefProxy& p = live[i];
            p.volume.center.z += speed[i];
            // Wraps the 40-unit road: 20.3 becomes -19.7. Speeds stay within 0.6 a step, so one
            // wrap is enough.
            if (p.volume.center.z > 20.0f) p.volume.center.z -= 40.0f;
            if (p.volume.center.z < -20.0f) p.volume.center.z += 40.0f;
            if (rng() % 50 == 0) p.volume = randomVolume(p.volume.center.z);
            world.UpdateVolume(p.id, p.volume);
        }
        for (int k = 0; k < 5; ++k) {
            size_t i = rng() % live.size();
            switch (rng() % 4) {
                // The spawn replaces the destroyed entry, so as long as creation succeeds live
                // never shrinks and the modulo above cannot divide by zero. The new proxy has a
                // fresh id, so its pairs cannot be mistaken for those of the old one.
                case 0:
                    world.DestroyProxy(live[i].id);
                    live.erase(live.begin() + static_cast<long>(i));
                    speed.erase(speed.begin() + static_cast<long>(i));
                    spawn();
                    break;
                case 1:
                    live[i].layer = static_cast<int>(rng() % 5);
                    world.SetLayer(live[i].id, live[i].layer);
                    break;
                case 2:
                    live[i].enabled = !live[i].enabled;
                    world.SetEnabled(live[i].id, live[i].enabled);
                    break;
                default: spawn(); break;
            }
        }
        if (step == 150) layers.SetCollision(2, 3, true);

        world.Step(events);
        std::vector<uint64_t> expected = BruteForcePairs(live, layers);
        ASSERT_EQ(world.CurrentPairs(), expected) << "step " << step;

        std::vector<uint64_t> enters;
        std::vector<uint64_t> exits;
        // Keys in expected but not in previous have entered, the reverse have left: previous {1,
        // 2, 5} and expected {2, 5, 7} give enter 7 and exit 1. Both results come out sorted, so
        // the world's event lists must be in key order too.
        std::set_difference(expected.begin(), expected.end(), previous.begin(), previous.end(), std::back_inserter(enters));
        std::set_difference(previous.begin(), previous.end(), expected.begin(), expected.end(), std::back_inserter(exits));
        auto keys = [](const Pairs& pairs) {
            std::vector<uint64_t> out;
            for (const TriggerPair& p : pairs) {
                EXPECT_LT(p.a, p.b);
                out.push_back(p.Key());
            }
            return out;
        };
        ASSERT_EQ(keys(events.enters), enters) << "step " << step;
        ASSERT_EQ(keys(events.exits), exits) << "step " << step;
        totalEnters += enters.size();
        previous = expected;
    }
    EXPECT_GT(totalEnters, 2000u) << "the scene should churn";
    EXPECT_EQ(world.ProxyCount(), live.size());
}

TEST(ProxyIdMap, MatchesStdMapUnderChurn) {
    std::mt19937 rng(3);
    ProxyIdMap map;
    std::map<uint32_t, uint32_t> reference;
    uint32_t nextKey = 0;
    for (int i = 0; i < 60000; ++i) {
        // Mostly sequential keys, as proxy ids are, with a live set that grows and shrinks.
        bool insert = reference.size() < 50 || (rng() % 100) < (i < 30000 ? 55u : 45u);
        // Below 50 entries the test always inserts, so the erase branch never meets an empty map.
        // Above that, inserts win 55 to 45 in the first half and lose by the same margin in the
        // second, so the set grows by roughly 3000 and then shrinks again.
        if (insert) {
            uint32_t key = (rng() % 10 == 0) ? static_cast<uint32_t>(rng() % 0xFFFFFFF0u) : nextKey++;
            if (reference.count(key)) continue;
            map.Insert(key, static_cast<uint32_t>(i));
            reference[key] = static_cast<uint32_t>(i);
        } else {
            auto it = reference.begin();
            std::advance(it, rng() % reference.size());
            ASSERT_TRUE(map.Erase(it->first));
            reference.erase(it);
        }
        if (i % 997 == 0) {
            for (const auto& [key, value] : reference) ASSERT_EQ(map.Find(key), value);
        }
        ASSERT_EQ(map.Size(), reference.size());
    }
    EXPECT_EQ(map.Find(nextKey + 1), ProxyIdMap::kEmpty);
    EXPECT_FALSE(map.Erase(nextKey + 1));
}

}  // namespace
}  // namespace Lumora
