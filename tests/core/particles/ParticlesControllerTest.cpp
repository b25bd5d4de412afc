/*
 * Plays pooled particle effects by name in a small world and steps time by hand to check when an
 * instance is lent, moved, ended and freed. The fixture loads two templates, binds the PoolManager
 * to the world and then runs the controller's Init, whose messages are set aside so that a test
 * body starts with an empty capture. A play is driven through its ParticleCase: setters chain on
 * it, GetParticleObject gives the lent instance or null, and the end of the play switches that
 * instance off. Being inactive is what makes it free for the next play.
 */
#include "core/particles/ParticlesController.h"

#include "../TestEngine.h"
#include "core/particles/RegisterParticlesComponents.h"
#include "core/pool/PoolManager.h"
#include "core/save/NameHash.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// Durations are whole quarters of a second and frames a quarter long, so ends fall exactly.
constexpr const char* kTemplates = R"([
  { "name": "Sparks", "components": [ { "type": "ParticleSystem", "duration": 0.5 } ],
    "children": [ { "name": "Smoke", "components": [ { "type": "ParticleSystem", "duration": 1.0 } ] } ] },
  { "name": "Effects", "position": [50, 0, 0],
    "components": [ { "type": "ParticlesController", "particles": [
      { "name": "Hit", "template": "Sparks", "poolSize": 2 },
      { "name": "", "template": "Sparks" },
      { "name": "Hit", "template": "Sparks" },
      { "name": "Nothing" } ] } ] }
])";
constexpr float kFrame = 0.25f;

// Compares axis by axis with a small tolerance, since positions may pass through transform
// arithmetic.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ParticlesControllerTest : public ::testing::Test {
protected:
    // The order matters: the templates name component types, so both registrations come before
    // LoadText, and PoolManager needs its world and library before the controller's Init builds
    // pools from them.
    void SetUp() override {
        RegisterRenderComponents(registry);
        RegisterParticlesComponents(registry);
        ASSERT_TRUE(library.LoadText("particles.json", kTemplates).Ok());
        PoolManager::Init(world, library);
        GameObject* effects = library.Instantiate("Effects", world);
        ASSERT_NE(effects, nullptr);
        controller = effects->GetComponent<ParticlesController>();
        controller->Init();
        // Init is expected to log refusals here, so they are copied out and cleared; otherwise the
        // checks for an empty capture would fail.
        initLog = capture.Entries();
        capture.Clear();
    }
    // Advances whole frames of 0.25 s, so Steps(4) is exactly one second.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }

    Testing::TestEngine engine;  // the services the static calls reach; it outlives the world
    LogCapture capture;
    std::vector<LogEntry> initLog;
    ComponentRegistry registry;
    // Constructed from the registry, which therefore has to be declared above it.
    TemplateLibrary library{registry};
    World world;
    ParticlesController* controller = nullptr;
};

TEST_F(ParticlesControllerTest, PlayGoesBackToItsPoolWhenTheLongestSystemIsDone) {
    ASSERT_TRUE(ParticlesController::HasParticle("Hit"));
    // Four entries are authored but only the first is accepted, so one pool exists.
    ASSERT_EQ(PoolManager::GetPools().size(), 1u);
    auto* pool = dynamic_cast<Pool*>(PoolManager::GetPoolByName("Particle Hit"));
    ASSERT_NE(pool, nullptr);
    // Both instances come from poolSize 2 and exist before anything is played.
    EXPECT_EQ(pool->Count(), 2u);

    int disabled = 0;
    ParticleCase play = ParticlesController::PlayParticle("Hit").SetPosition({1, 2, 3}).SetOnDisabled([&] { ++disabled; });
    GameObject* instance = play.GetParticleObject();
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->IsActiveSelf());
    ExpectNear(instance->GetTransform().GetPosition(), {1, 2, 3});
    // The child system must start along with the root: its 1.0 s, not the root's 0.5 s, decides
    // when the play ends.
    EXPECT_TRUE(instance->FindChild("Smoke")->GetComponent<ParticleSystem>()->IsPlaying());

    Steps(3);  // 0.75 s: the smoke still plays
    EXPECT_TRUE(instance->IsActiveSelf());
    EXPECT_EQ(disabled, 0);
    Steps(1);  // 1.0 s
    EXPECT_FALSE(instance->IsActiveSelf());
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(play.IsActive());
    play.SetPosition({9, 9, 9}).ForceDisable();  // an ended play ignores calls
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(controller->ActiveCaseCount(), 0u);

    // The freed instance is lent again, and a set duration wins over the systems'.
    ParticleCase again = ParticlesController::PlayParticle(NameHash("Hit")).SetDuration(0.25f);
    // The same pointer shows that the handle of the ended play and the new one refer to one
    // instance, so a stale handle must not act on it.
    EXPECT_EQ(again.GetParticleObject(), instance);
    Steps(1);
    EXPECT_FALSE(instance->IsActiveSelf());
    // Two plays one after the other did not make the pool grow.
    EXPECT_EQ(pool->Count(), 2u);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ParticlesControllerTest, MissingParticlesAreLoggedAndGiveAnEmptyCase) {
    // Init refused the nameless, the duplicate and the template-less entries.
    ASSERT_EQ(initLog.size(), 3u);
    EXPECT_FALSE(ParticlesController::HasParticle("Nothing"));
    EXPECT_FALSE(ParticlesController::HasParticle(""));

    ParticleCase byName = ParticlesController::PlayParticle("Nothing");
    ParticleCase byHash = ParticlesController::PlayParticle(1234);
    EXPECT_TRUE(capture.Contains("[Particles System]: Particle with type Nothing is missing!"));
    EXPECT_TRUE(capture.Contains("[Particles System]: Particle with hash 1234 is missing!"));
    EXPECT_TRUE(byName.IsEmpty());
    EXPECT_TRUE(byHash.IsEmpty());
    // The whole chain has to be harmless on an empty case, so callers need not test the result of
    // PlayParticle first.
    byName.SetPosition({1, 1, 1}).SetDuration(3).SetTarget(nullptr, {}).ForceDisable();
    EXPECT_EQ(controller->ActiveCaseCount(), 0u);
}

TEST_F(ParticlesControllerTest, DelayedPlayStartsLaterWithWhatWasSetMeanwhile) {
    ParticleCase play = ParticlesController::PlayParticle("Hit", 0.5f).SetPosition({4, 0, 0});
    // A waiting play already counts as active although it has no instance until its 0.5 s, two
    // frames, have passed.
    EXPECT_TRUE(play.IsActive());
    EXPECT_EQ(play.GetParticleObject(), nullptr);
    Steps(1);
    EXPECT_EQ(play.GetParticleObject(), nullptr);
    Steps(1);
    GameObject* instance = play.GetParticleObject();
    ASSERT_NE(instance, nullptr);
    ExpectNear(instance->GetTransform().GetPosition(), {4, 0, 0});

    // Ended while it still waits: it never shows, and the callback still comes.
    int disabled = 0;
    ParticleCase cancelled = ParticlesController::PlayParticle("Hit", 0.5f).SetOnDisabled([&] { ++disabled; });
    cancelled.ForceDisable();
    EXPECT_EQ(disabled, 1);
    Steps(3);
    // Three frames are 0.75 s: past the cancelled play's 0.5 s delay, yet short of the 1.0 s that
    // the first play runs after its start.
    EXPECT_EQ(controller->ActiveCaseCount(), 1u);  // only the first play
}

TEST_F(ParticlesControllerTest, FollowsItsTargetUntilForcedOff) {
    GameObject& target = world.CreateObject("Squad");
    ParticleCase play = ParticlesController::PlayParticle("Hit").SetTarget(&target, {0, 1, 0});
    GameObject* instance = play.GetParticleObject();
    ASSERT_NE(instance, nullptr);
    target.GetTransform().SetPosition({0, 0, 5});
    world.Step(0.01f);
    // The target's {0, 0, 5} plus the offset {0, 1, 0}; the move came after SetTarget, so the step
    // must read the target's position anew.
    ExpectNear(instance->GetTransform().GetPosition(), {0, 1, 5});

    int disabled = 0;
    // No step follows: even with StopEmitting the instance is switched off and the callback run
    // within the call.
    play.SetOnDisabled([&] { ++disabled; }).ForceDisable(ParticleStopBehavior::StopEmitting);
    EXPECT_FALSE(instance->IsActiveSelf());
    EXPECT_EQ(disabled, 1);

    // A followed object that goes away leaves the particle where it was.
    ParticleCase second = ParticlesController::PlayParticle("Hit").SetTarget(&target, {0, 1, 0});
    world.Destroy(target);
    world.Step(0.01f);
    ExpectNear(second.GetParticleObject()->GetTransform().GetPosition(), {0, 1, 5});
}

TEST_F(ParticlesControllerTest, InstanceHandedBackByOthersEndsItsPlay) {
    int disabled = 0;
    ParticleCase play = ParticlesController::PlayParticle("Hit").SetOnDisabled([&] { ++disabled; });
    GameObject* instance = play.GetParticleObject();
    // Frees the instance through the pools, without going through the play's own handle.
    PoolManager::ReturnToPool();
    // Taken again at once by a new play: the old play must not switch it off at its end.
    ParticleCase next = ParticlesController::PlayParticle("Hit").SetDuration(2.0f);
    ASSERT_EQ(next.GetParticleObject(), instance);
    EXPECT_FALSE(play.IsActive());
    EXPECT_EQ(disabled, 1);
    // Five frames are 1.25 s: beyond the 1.0 s of the first play's systems but within the 2.0 s
    // set for the second.
    Steps(5);  // past the first play's own end
    EXPECT_TRUE(instance->IsActiveSelf());
}

}  // namespace
}  // namespace Lumora
