/*
 * Checks which bodies a detector lists and when it announces that the list has stopped or started
 * being empty. The fixture counts both events; a test moves bodies in or out, runs Step so that
 * trigger physics notices, then calls Expect. The counts are never reset within a test, so Expect
 * takes running totals, not changes since the last call. A destroyed obstacle is the one exit
 * tested without a step, because it arrives as an event.
 */
#include "game/squad/IObstacle.h"
#include "game/squad/ITargetable.h"
#include "game/squad/TargetDetector.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora {
namespace {

// The detector lists a body for having an ITargetable component. Hits are ignored, as nothing is
// shot here.
class Target : public Component, public ITargetable {
public:
    Target() : Component(kNoTicks) {}
    void GetHit(float, const Vec3&, float) override {}
};

// An obstacle as the squad meets it.
class Obstacle : public Component, public IObstacle {
public:
    Obstacle() : Component(kNoTicks) {}
    void GetHit(float, const Vec3&, float) override {}
    void GetHit(float, const Vec3&, CharacterBehavior*) override {}
    float GetHealth() const override { return 1.0f; }
    void Destroy(CharacterBehavior*) override {}
};

// A detector box at the origin in a bare world with trigger physics, beside the engine whose
// obstacle events it hears; bodies come and go by moving in and out of it.
class TargetDetectorTest : public ::testing::Test {
protected:
    // The trigger system goes in before the objects it is to watch, and the listeners are added
    // after Init.
    TargetDetectorTest() {
        world.AddSystem<TriggerSystem>();
        GameObject& object = world.CreateObject("Detector");
        object.AddComponent<BoxCollider>().size = Vec3(4, 4, 4);
        detector = &object.AddComponent<TargetDetector>();
        detector->Init();
        detector->OnFirstTargetDetected.AddListener([this] { ++starts; });
        detector->OnNoMoreTargetsDetected.AddListener([this] { ++stops; });
    }

    // Bodies start outside, so the first MoveIn is a real entry. With targetable false a test can
    // leave the body plain or add its own component.
    GameObject& Body(const std::string& name, bool targetable = true) {
        GameObject& body = world.CreateObject(name);
        body.GetTransform().SetPosition(kOutside);
        body.AddComponent<SphereCollider>().radius = 0.5f;
        if (targetable) body.AddComponent<Target>();
        return body;
    }
    void MoveIn(GameObject& body) { body.GetTransform().SetPosition(Vec3()); }
    void MoveOut(GameObject& body) { body.GetTransform().SetPosition(kOutside); }
    // Long enough for a physics step.
    void Step() { world.Step(0.03f); }
    // Also holds the two views of the list together: HasDetectedTargets must agree with the count.
    void Expect(int expectedStarts, int expectedStops, size_t listed) {
        EXPECT_EQ(starts, expectedStarts);
        EXPECT_EQ(stops, expectedStops);
        EXPECT_EQ(detector->DetectedCount(), listed);
        EXPECT_EQ(detector->HasDetectedTargets(), listed > 0);
    }

    static constexpr Vec3 kOutside{0, 0, 50};
    Engine engine;  // first in, last out: the detector stops listening while the world goes
    World world;
    TargetDetector* detector = nullptr;
    int starts = 0;
    int stops = 0;
};

// Two targets entering in one step raise a single start, and the stop waits for the last one to
// leave. The booster stays inside meanwhile and must not keep the list from counting as empty.
TEST_F(TargetDetectorTest, EventsComeOnlyOnTheEmptyAndNonEmptyTransitions) {
    GameObject& a = Body("A");
    GameObject& b = Body("B");
    GameObject& booster = Body("Booster", false);
    MoveIn(booster);
    Step();
    Expect(0, 0, 0);  // not a target: nothing

    MoveIn(a);
    MoveIn(b);
    Step();
    Expect(1, 0, 2);
    MoveOut(a);
    Step();
    Expect(1, 0, 1);
    MoveOut(b);
    Step();
    Expect(1, 1, 0);
    MoveOut(booster);
    MoveIn(a);
    Step();
    // The start event is raised again once the list has been empty, so it is not a one-time
    // signal.
    Expect(2, 1, 1);
}

// The body has a sphere and a box, so two colliders enter and leave. The list goes by target,
// giving one entry, one start and one stop.
TEST_F(TargetDetectorTest, ATargetWithTwoCollidersIsListedOnce) {
    GameObject& a = Body("A");
    a.AddComponent<BoxCollider>();
    MoveIn(a);
    Step();
    Expect(1, 0, 1);
    MoveOut(a);
    Step();
    Expect(1, 1, 0);
}

// Neither body moves out: one is deactivated, the other destroyed. If such targets stayed listed,
// the stop event would never come.
TEST_F(TargetDetectorTest, ATargetThatVanishesInsideLeavesTheList) {
    GameObject& pooled = Body("Pooled");
    GameObject& destroyed = Body("Destroyed");
    MoveIn(pooled);
    MoveIn(destroyed);
    Step();
    Expect(1, 0, 2);
    pooled.SetActive(false);  // back to its pool
    Step();
    Expect(1, 0, 1);
    world.Destroy(destroyed);
    Step();
    Expect(1, 1, 0);
}

TEST_F(TargetDetectorTest, ClearForgetsTargetsAndListenersWithoutAStopEvent) {
    GameObject& a = Body("A");
    MoveIn(a);
    Step();
    Expect(1, 0, 1);
    // The target is still inside the box at this point, so the list is emptied by the call and not
    // by an exit.
    detector->Clear();
    Expect(1, 0, 0);
    EXPECT_FALSE(detector->OnFirstTargetDetected.HasListeners());
    EXPECT_FALSE(detector->OnNoMoreTargetsDetected.HasListeners());
    MoveOut(a);
    Step();
    // Leaving and entering again shows that the detector still lists targets after Clear without
    // another Init, although no listener hears of it.
    MoveIn(a);
    Step();
    EXPECT_EQ(starts, 1) << "the old listener is gone";
    EXPECT_EQ(detector->DetectedCount(), 1u);
}

// The crate has no Target component, so it is listed through its Obstacle alone.
TEST_F(TargetDetectorTest, ADestroyedObstacleLeavesAtOnce) {
    GameObject& crate = Body("Crate", false);
    Obstacle& obstacle = crate.AddComponent<Obstacle>();
    MoveIn(crate);
    Step();
    Expect(1, 0, 1);
    // The event is raised by hand while the crate still exists and stands inside the box, so only
    // the event can have removed it.
    IObstacle::OnObstacleDestroyed().Invoke(obstacle);
    Expect(1, 1, 0);  // before any physics step
}

}  // namespace
}  // namespace Lumora
