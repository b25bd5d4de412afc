#include "Recorder.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using Testing::Recorder;
using Journal = std::vector<std::string>;

TEST(Lifecycle, FirstFrameRunsAwakeEnableStartThenTheLoop) {
    Journal journal;  // outlives the world, which still reports while it tears down
    World world;
    GameObject& o = world.CreateObject("O");
    o.AddComponent<Recorder>(journal, "a").recordFixedUpdate = true;
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();

    world.Step(0.02f);  // exactly one physics step
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    Journal journal;  // outlives the world, which still reports while it tears down
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    world.Step(1.0f / 60);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
    Journal journal;  // outlives the world, which still reports while it tears down
    World world;
    GameObject& o = world.CreateObject("O");
    {
        World::Batch batch(world);
        Recorder& r = o.AddComponent<Recorder>(journal, "r");
        r.SetEnabled(false);
    }
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"r.Awake"}));
    o.GetComponent<Recorder>()->SetEnabled(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, BatchWakesInOrderAfterTheTreeIsBuilt) {
    Journal journal;  // outlives the world, which still reports while it tears down
    World world;
    GameObject* childSeenInAwake = nullptr;
    {
        World::Batch batch(world);
        GameObject& root = world.CreateObject("Root");
        Recorder& r = root.AddComponent<Recorder>(journal, "root");
        r.onAwake = [&] { childSeenInAwake = root.FindChild("Child"); };
        GameObject& child = world.CreateObject("Child", &root);
        child.AddComponent<Recorder>(journal, "child");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_NE(childSeenInAwake, nullptr);
}

TEST(Lifecycle, DestroyIsDeferredAndCallsDisableThenDestroyOnce) {
    Journal journal;  // outlives the world, which still reports while it tears down
    World world;
    GameObject& parent = world.CreateObject("Parent");
    parent.AddComponent<Recorder>(journal, "p");
    GameObject& child = world.CreateObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    world.Step(1.0f / 60);
    journal.clear();

    Recorder& self = *parent.GetComponent<Recorder>();
    self.onUpdate = [&] {
        world.Destroy(parent);
        world.Destroy(child);  // already going with its parent: no second round of calls
    };
    world.Step(1.0f / 60);
    // c is gone from the destroy call on: it gets no Update of its own.
    EXPECT_EQ(journal, (Journal{"p.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyedComponentGetsNoMoreCallsThisFrame) {
    Journal journal;  // outlives the world, which still reports while it tears down
    World world;
    GameObject& o = world.CreateObject("O");
    Recorder& first = o.AddComponent<Recorder>(journal, "a");
    o.AddComponent<Recorder>(journal, "b");
    world.Step(1.0f / 60);
    journal.clear();
    first.onUpdate = [&] { world.Destroy(*o.GetComponents()[1]); };
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(o.GetComponents().size(), 1u);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextPass) {
    Journal journal;  // outlives the world, which still reports while it tears down
    World world;
    GameObject& o = world.CreateObject("O");
    Recorder& a = o.AddComponent<Recorder>(journal, "a");
    world.Step(1.0f / 60);
    journal.clear();
    bool added = false;
    a.onUpdate = [&] {
        if (!added) o.AddComponent<Recorder>(journal, "b");
        added = true;
    };
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    // b wakes at once but starts on the following frame, before its first Update.
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate",  //
                                "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// A pass reaches a component enabled during it if it comes later in the list, not if earlier;
// one disabled during it is skipped.
TEST(Lifecycle, APassSeesEnablingAndDisablingOnlyAheadOfIt) {
    Journal journal;
    World world;
    GameObject& o = world.CreateObject("O");
    Recorder& a = o.AddComponent<Recorder>(journal, "a");
    Recorder& b = o.AddComponent<Recorder>(journal, "b");
    Recorder& c = o.AddComponent<Recorder>(journal, "c");
    Recorder& d = o.AddComponent<Recorder>(journal, "d");
    world.Step(1.0f / 60);
    a.SetEnabled(false);
    c.SetEnabled(false);
    journal.clear();
    b.onUpdate = [&] {
        a.SetEnabled(true);
        c.SetEnabled(true);
        d.SetEnabled(false);
        b.onUpdate = nullptr;
    };
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"b.Update", "a.OnEnable", "c.OnEnable", "d.OnDisable", "c.Update",  //
                                "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

// A class that keeps a default per-step hook drops out of that pass only, and stays out of it
// through being disabled and enabled again.
class LateOnly : public Component {
public:
    explicit LateOnly(int& lateUpdates) : lateUpdates_(lateUpdates) {}

protected:
    void LateUpdate() override { ++lateUpdates_; }

private:
    int& lateUpdates_;
};

TEST(Lifecycle, DefaultPerStepHooksAreLeftOutOnlyForTheirOwnPass) {
    World world;
    GameObject& o = world.CreateObject("O");
    int lateUpdates = 0;
    LateOnly& late = o.AddComponent<LateOnly>(lateUpdates);
    for (int frame = 0; frame < 6; ++frame) {
        if (frame == 3) late.SetEnabled(false);
        if (frame == 4) late.SetEnabled(true);
        world.Step(0.02f);
    }
    EXPECT_EQ(lateUpdates, 5);
}

// Data-only components skip the per-step passes but keep the rest of their lifecycle.
class QuietRecorder : public Component {
public:
    explicit QuietRecorder(Journal& journal) : Component(kNoTicks), journal_(journal) {}

protected:
    void Awake() override { journal_.push_back("Awake"); }
    void OnEnable() override { journal_.push_back("OnEnable"); }
    void Start() override { journal_.push_back("Start"); }
    void FixedUpdate() override { journal_.push_back("FixedUpdate"); }
    void Update() override { journal_.push_back("Update"); }
    void LateUpdate() override { journal_.push_back("LateUpdate"); }
    void OnDisable() override { journal_.push_back("OnDisable"); }
    void OnDestroy() override { journal_.push_back("OnDestroy"); }

private:
    Journal& journal_;
};

TEST(Lifecycle, ComponentsWithoutTicksAreLeftOutOfThePerStepPasses) {
    Journal journal;
    World world;
    GameObject& o = world.CreateObject("O");
    o.AddComponent<QuietRecorder>(journal);
    world.Step(0.02f);
    world.Destroy(o);
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
}

TEST(Lifecycle, SceneLoadKeepsOnlyPersistentRoots) {
    World world;
    GameObject& keep = world.CreateObject("Keep");
    GameObject& child = world.CreateObject("Child", &keep);
    world.CreateObject("Drop");
    world.SetPersistent(child);  // a child becomes a root to persist
    world.DestroyAllExceptPersistent();
    world.Step(1.0f / 60);
    EXPECT_EQ(world.GetRoots().size(), 1u);
    EXPECT_EQ(world.GetRoots()[0]->GetName(), "Child");
    (void)keep;
}

// Between frames the old scene goes at once, so that what it registered is gone before the new
// scene is built; from inside a frame (a button that reloads) it goes at the frame's end, since
// the caller itself belongs to it.
TEST(Lifecycle, SceneLoadBetweenFramesDeletesAtOnceAndInsideAFrameAtItsEnd) {
    Journal journal;
    World world;
    world.CreateObject("Old").AddComponent<Recorder>(journal, "old");
    world.Step(1.0f / 60);
    journal.clear();
    world.DestroyAllExceptPersistent();
    EXPECT_EQ(journal, (Journal{"old.OnDisable", "old.OnDestroy"}));
    EXPECT_TRUE(world.GetRoots().empty());

    journal.clear();
    Recorder& loader = world.CreateObject("Loader").AddComponent<Recorder>(journal, "loader");
    world.Step(1.0f / 60);
    loader.onUpdate = [&] {
        world.DestroyAllExceptPersistent();
        journal.push_back("still here");
    };
    journal.clear();
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"loader.Update", "still here", "loader.OnDisable", "loader.OnDestroy"}));
}

class Receiver : public Component {
public:
    std::vector<std::string> received;
    bool OnMessage(std::string_view method, const std::string& argument) override {
        if (method != "RVCallBack") return false;
        received.push_back(argument);
        return true;
    }
};

TEST(Messages, ReachTheActiveObjectByName) {
    World world;
    GameObject& host = world.CreateObject("Host");
    Receiver& r = host.AddComponent<Receiver>();
    EXPECT_TRUE(world.SendMessageTo("Host", "RVCallBack", "1"));
    LogCapture capture;
    EXPECT_FALSE(world.SendMessageTo("Host", "Unknown", ""));
    host.SetActive(false);
    EXPECT_FALSE(world.SendMessageTo("Host", "RVCallBack", "2"));
    EXPECT_EQ(r.received, (std::vector<std::string>{"1"}));
    EXPECT_EQ(capture.Entries().size(), 2u);
}

}  // namespace
}  // namespace Lumora
