#include "platform/physics/Collider.h"
#include "platform/physics/TriggerSystem.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Lumora {
namespace {

// Writes "Receiver+Other" for an enter and "Receiver-Other" for an exit, and checks the
// protocol while recording: no second enter from a collider it already lists (unless its own
// object has several colliders, each of which pairs on its own), no exit from one it does not.
// Like any component that lists what is inside, it forgets on disable.
class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    long ownColliders = 1;
    std::function<void(Recorder&, Collider&)> onEnter;
    std::function<void(Recorder&, Collider&)> onExit;
    std::vector<Collider*> inside;
    std::vector<Ref<Collider>> insideRefs;

    void OnTriggerEnter(Collider& other) override {
        EXPECT_LT(std::count(inside.begin(), inside.end(), &other), ownColliders)
            << GetGameObject().GetName() << " entered twice by " << other.GetGameObject().GetName();
        inside.push_back(&other);
        insideRefs.emplace_back(&other);
        if (log) log->push_back(GetGameObject().GetName() + "+" + other.GetGameObject().GetName());
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override {
        auto it = std::find(inside.begin(), inside.end(), &other);
        EXPECT_NE(it, inside.end()) << GetGameObject().GetName() << " got an exit without enter from "
                                    << other.GetGameObject().GetName();
        if (it != inside.end()) {
            insideRefs.erase(insideRefs.begin() + (it - inside.begin()));
            inside.erase(it);
        }
        if (log) log->push_back(GetGameObject().GetName() + "-" + other.GetGameObject().GetName());
        if (onExit) onExit(*this, other);
    }

protected:
    void OnDisable() override {
        inside.clear();
        insideRefs.clear();
    }
};

class TriggerSystemTest : public ::testing::Test {
protected:
    World world;
    TriggerSystem& triggers = world.AddSystem<TriggerSystem>();
    std::vector<std::string> log;

    GameObject& Ball(const std::string& name, Vec3 position, float radius = 0.5f, int layer = 0) {
        GameObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        o.AddComponent<SphereCollider>().radius = radius;
        o.AddComponent<Recorder>().log = &log;
        return o;
    }
    static Recorder& RecorderOf(GameObject& o) { return *o.GetComponent<Recorder>(); }
    // One frame of exactly one physics step.
    void Frame() { world.Step(0.02f); }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(TriggerSystemTest, EnterAndExitReachBothSidesInOrder) {
    GameObject& a = Ball("A", {0, 0, 0});
    GameObject& b = Ball("B", {0.9f, 0, 0});
    Ball("C", {0, 0, -0.9f});
    Ball("Far", {10, 0, 0});
    // A second listener on A hears everything after the first, in component order.
    Recorder& second = a.AddComponent<Recorder>();
    std::vector<std::string> secondLog;
    second.log = &secondLog;

    Frame();
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "B+A", "A+C", "C+A"}));
    EXPECT_EQ(secondLog, (Lines{"A+B", "A+C"}));

    Frame();
    EXPECT_TRUE(TakeLog().empty()) << "a lasting overlap is reported once";

    // In one step B leaves A and reaches Far: the exit comes before the enter.
    b.GetTransform().SetPosition({9.2f, 0, 0});
    Frame();
    EXPECT_EQ(TakeLog(), (Lines{"A-B", "B-A", "B+Far", "Far+B"}));
    EXPECT_EQ(triggers.ActivePairCount(), 2u);
}

// However a side goes, the survivor hears the exit and nobody keeps listing it; a side that is
// no longer active hears nothing.
TEST_F(TriggerSystemTest, PairEndsWhenASideGoes) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& gone)> remove;
        Lines expected;
    };
    const Case cases[] = {
        {"deactivated", [](World&, GameObject& o) { o.SetActive(false); }, {"S-G"}},
        {"parent deactivated", [](World&, GameObject& o) { o.GetParent()->SetActive(false); }, {"S-G"}},
        // Only the collider goes: the object's other components are still active and hear it.
        {"collider disabled", [](World&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
         {"S-G", "G-S"}},
        {"collider destroyed", [](World& w, GameObject& o) { w.Destroy(*o.GetComponent<Collider>()); },
         {"S-G", "G-S"}},
        {"object destroyed", [](World& w, GameObject& o) { w.Destroy(o); }, {"S-G"}},
        {"parent destroyed", [](World& w, GameObject& o) { w.Destroy(*o.GetParent()); }, {"S-G"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = world.CreateObject("Parent");
        Ref<GameObject> parentRef(parent);  // one case deletes it
        GameObject& survivor = Ball("S", {0, 0, 0});
        GameObject& gone = Ball("G", {0, 0, 0.5f});
        gone.SetParent(&parent);
        Frame();
        EXPECT_EQ(TakeLog(), (Lines{"S+G", "G+S"}));

        // Removed outside any physics step, from a component's Update: the exit still comes in
        // the same frame, before destroyed objects are deleted.
        bool done = false;
        struct Once : Component {
            std::function<void()> fn;
            void Update() override {
                if (fn) std::exchange(fn, nullptr)();
            }
        };
        parent.AddComponent<Once>().fn = [&] {
            c.remove(world, gone);
            done = true;
        };
        world.GetTime().SetTimeScale(0.0f);  // no physics step in this frame at all
        world.Step(0.02f);
        world.GetTime().SetTimeScale(1.0f);
        EXPECT_TRUE(done);
        EXPECT_EQ(TakeLog(), c.expected);
        EXPECT_TRUE(RecorderOf(survivor).inside.empty());
        EXPECT_EQ(triggers.ActivePairCount(), 0u);

        Frame();
        EXPECT_TRUE(TakeLog().empty());
        if (GameObject* p = parentRef.Get()) world.Destroy(*p);
        world.Destroy(survivor);
        Frame();
        EXPECT_EQ(triggers.RegisteredCount(), 0u);
        TakeLog();
    }
}

TEST_F(TriggerSystemTest, DestroyingTheOtherInsideEnter) {
    GameObject& hunter = Ball("A", {0, 0, 0});
    Ball("B", {0, 0, 0.5f});
    Ball("C", {0, 0, 1.2f});  // overlaps B only
    RecorderOf(hunter).onEnter = [this](Recorder&, Collider& other) { world.Destroy(other.GetGameObject()); };

    Frame();
    // B is gone before its own side and its pair with C are delivered; A hears the exit at the
    // end of the same physics step, and C never hears of B at all.
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "A-B"}));
    EXPECT_TRUE(RecorderOf(hunter).inside.empty());
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(triggers.ActivePairCount(), 0u);
}

TEST_F(TriggerSystemTest, CallbacksCreateAndDisableColliders) {
    GameObject& a = Ball("A", {0, 0, 0});
    GameObject& b = Ball("B", {0, 0, 0.5f});
    int spawned = 0;
    RecorderOf(a).onEnter = [&](Recorder&, Collider& other) {
        if (spawned++ > 0) return;
        other.SetEnabled(false);  // B's collider goes; B's recorder is still active
        Ball("New", {0, 0, -0.5f});
    };
    Frame();
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "B+A", "A-B", "B-A"}));
    Frame();  // the new ball is found from the next step on
    EXPECT_EQ(TakeLog(), (Lines{"A+New", "New+A"}));
    b.GetComponent<Collider>()->SetEnabled(true);
    Frame();
    // Pairs go in order of registration: B registered again after New, so New comes first.
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "B+A", "New+B", "B+New"}));
}

TEST_F(TriggerSystemTest, LayerMatrixAndObjectLayers) {
    LogCapture capture;
    triggers.Layers().SetCollision(3, 5, false);
    GameObject& a = Ball("A", {0, 0, 0}, 0.5f, 3);
    GameObject& b = Ball("B", {0, 0, 0.5f}, 0.5f, 5);
    Frame();
    EXPECT_TRUE(TakeLog().empty());

    b.SetLayer(4);
    Frame();
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "B+A"}));

    a.SetLayer(5);
    Frame();
    EXPECT_TRUE(TakeLog().empty()) << "4 meets 5";
    a.SetLayer(3);
    b.SetLayer(5);
    Frame();
    EXPECT_EQ(TakeLog(), (Lines{"A-B", "B-A"}));

    // A layer outside the matrix is reported once and the collider sits out until it is fixed.
    b.SetLayer(40);
    triggers.Layers().SetCollision(3, 5, true);
    Frame();
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(capture.Count("[Physics] \"B\": collider ignored: layer 40 is outside 0..31"), 1u);
    b.SetLayer(5);
    Frame();
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "B+A"}));
}

TEST_F(TriggerSystemTest, CollidersOfOneObjectNeverPair) {
    GameObject& a = Ball("A", {0, 0, 0});
    a.AddComponent<BoxCollider>();
    GameObject& b = Ball("B", {0, 0, 0.9f});
    RecorderOf(a).ownColliders = 2;
    RecorderOf(b).ownColliders = 2;
    Frame();
    // B meets both of A's colliders: each is a pair of its own.
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "B+A", "A+B", "B+A"}));
}

TEST_F(TriggerSystemTest, BrokenVolumeIsReportedOnceAndSkipped) {
    LogCapture capture;
    GameObject& a = Ball("A", {0, 0, 0});
    GameObject& b = Ball("B", {0, 0, 0.5f});
    b.GetComponent<SphereCollider>()->radius = -1.0f;
    Frame();
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(capture.Count("[Physics] \"B\": collider ignored: sphere radius must be finite and not negative"), 1u);
    b.GetComponent<SphereCollider>()->radius = 0.5f;
    Frame();
    EXPECT_EQ(TakeLog(), (Lines{"A+B", "B+A"}));
    (void)a;
}

TEST(Collider, WorldVolumeFollowsTheTransform) {
    World world;
    world.AddSystem<TriggerSystem>();
    GameObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 3, -1});  // mirrored on Z
    GameObject& child = world.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalRotation(Quat::FromEuler({0, 90, 0}));

    BoxCollider& box = child.AddComponent<BoxCollider>();
    box.center = {0, 0, 1};
    box.size = {1, 2, 4};
    TriggerVolume v = box.ComputeWorldVolume();
    EXPECT_EQ(v.shape, VolumeShape::Box);
    // Local +Z turns to +X, then the parent scales X by 2: 10 + (1 + 1) * 2.
    EXPECT_NEAR(v.center.x, 14.0f, 1e-5f);
    EXPECT_NEAR(v.halfExtents.x, 1.0f, 1e-6f);
    EXPECT_NEAR(v.halfExtents.y, 3.0f, 1e-6f);
    EXPECT_NEAR(v.halfExtents.z, 2.0f, 1e-6f);

    SphereCollider& sphere = child.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    EXPECT_NEAR(sphere.ComputeWorldVolume().radius, 1.5f, 1e-6f) << "the largest scale";

    CapsuleCollider& capsule = child.AddComponent<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 2.0f;
    capsule.direction = 1;
    TriggerVolume c = capsule.ComputeWorldVolume();
    EXPECT_NEAR(c.radius, 0.75f, 1e-6f);
    EXPECT_NEAR(c.halfHeight, 3.0f - 0.75f, 1e-6f);
    EXPECT_EQ(c.axis, 1);
    capsule.height = 0.1f;
    EXPECT_EQ(capsule.ComputeWorldVolume().halfHeight, 0.0f) << "shorter than its caps: a sphere";
}

TEST(Collider, WithoutTriggerSystemWarnsOnce) {
    LogCapture capture;
    World world;
    GameObject& o = world.CreateObject("Lonely");
    Collider& c = o.AddComponent<SphereCollider>();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(c.GetProxyId(), kInvalidProxyId);
    EXPECT_EQ(capture.Count("[Physics] \"Lonely\": the world has no TriggerSystem, so its collider detects nothing"), 1u);
}

// Many balls on a road, moving, deactivated, destroyed and created, partly from inside the
// callbacks. The recorders check the protocol as they go; after every frame nobody may list a
// collider that is gone; and the same inputs give the same notifications.
std::vector<std::string> RunChurn(uint32_t seed) {
    World world;
    world.AddSystem<TriggerSystem>().Layers().SetCollision(1, 1, false);
    std::vector<std::string> log;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Ref<GameObject>> balls;
    int made = 0;

    std::function<void(Vec3)> make = [&](Vec3 at) {
        std::string name = "b";
        name += std::to_string(made++);  // not "b" + ...: g++ 12 warns falsely about it
        GameObject& o = world.CreateObject(name);
        o.SetLayer(static_cast<int>(rng() % 3));
        o.GetTransform().SetPosition(at);
        if (rng() % 2) {
            o.AddComponent<SphereCollider>().radius = 0.2f + unit(rng);
        } else {
            o.AddComponent<BoxCollider>().size = {0.5f + unit(rng), 1.0f, 0.5f + unit(rng)};
        }
        Recorder& r = o.AddComponent<Recorder>();
        r.log = &log;
        uint32_t mood = rng() % 10;
        if (mood == 0) {
            r.onEnter = [&world](Recorder&, Collider& other) { world.Destroy(other.GetGameObject()); };
        } else if (mood == 1) {
            r.onEnter = [](Recorder&, Collider& other) { other.GetGameObject().SetActive(false); };
        } else if (mood == 2) {
            r.onExit = [&make, &rng](Recorder& self, Collider&) {
                if (rng() % 4 == 0) make(self.GetTransform().GetPosition());
            };
        } else if (mood == 3) {
            r.onEnter = [&world](Recorder& self, Collider&) { world.Destroy(self.GetGameObject()); };
        }
        balls.emplace_back(o);
    };
    for (int i = 0; i < 120; ++i) make({unit(rng) * 6.0f - 3.0f, 0.0f, unit(rng) * 40.0f - 20.0f});

    for (int frame = 0; frame < 150; ++frame) {
        for (size_t i = 0; i < balls.size(); ++i) {
            GameObject* o = balls[i].Get();
            if (!o) continue;
            Vec3 p = o->GetTransform().GetPosition();
            p.z += unit(rng) - 0.5f;
            if (p.z > 20.0f) p.z -= 40.0f;
            if (p.z < -20.0f) p.z += 40.0f;
            o->GetTransform().SetPosition(p);
            uint32_t roll = rng() % 200;
            if (roll == 0) world.Destroy(*o);
            if (roll == 1) o->SetActive(!o->IsActiveSelf());
            if (roll == 2) o->GetComponent<Collider>()->SetEnabled(!o->GetComponent<Collider>()->IsEnabled());
        }
        if (rng() % 3 == 0) make({unit(rng) * 6.0f - 3.0f, 0.0f, unit(rng) * 40.0f - 20.0f});
        world.Step(0.02f);

        for (const Ref<GameObject>& ref : balls) {
            GameObject* o = ref.Get();
            if (!o || !o->IsActiveInHierarchy()) continue;
            for (const Ref<Collider>& other : o->GetComponent<Recorder>()->insideRefs) {
                EXPECT_TRUE(other && other->IsActiveAndEnabled())
                    << o->GetName() << " still lists a collider that is gone (frame " << frame << ")";
            }
        }
        std::erase_if(balls, [](const Ref<GameObject>& r) { return !r; });
    }
    return log;
}

TEST(TriggerSystemChurn, ProtocolHoldsAndRunsRepeat) {
    std::vector<std::string> first = RunChurn(99);
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(RunChurn(99), first);
}

}  // namespace
}  // namespace Lumora
