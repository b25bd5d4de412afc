/*
 * Drives procedural poses through an animator's parameters and triggers and checks the offset,
 * rotation and scale that come out. Most tests build a Figure, change its animator and call
 * Advance on the pose directly, so time moves by exactly the seconds given and the world is not
 * stepped. A pose has to be advanced once before it reacts to a trigger, which is why the trigger
 * tests run it briefly first. The last test loads motions from template text instead.
 */
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/ProceduralPose.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A figure: the animator on the root, the pose on its body, found up the parents.
struct Figure {
    // Owns the objects and components that the three pointers below refer to, so they stay valid
    // as long as the Figure does.
    World world;
    Animator* animator = nullptr;
    ProceduralPose* pose = nullptr;
    GameObject* body = nullptr;

    explicit Figure(std::vector<PoseMotion> motions) {
        GameObject& root = world.CreateObject("Figure");
        animator = &root.AddComponent<Animator>();
        body = &world.CreateObject("Body", &root);
        pose = &body->AddComponent<ProceduralPose>();
        pose->SetMotions(std::move(motions));
    }
    // Advances in whole frames and so rounds up: 0.04 s takes three frames, 0.05 s in all.
    // Expected values after a Run need room for that.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) pose->Advance(kFrame);
    }
};

// The axis can be left out where a test does not depend on it: a Bob moves along y even with the
// default x axis.
PoseMotion Motion(PoseMotionKind kind, std::string parameter, float amount, float speed, Vec3 axis = {1, 0, 0}) {
    PoseMotion m;
    m.kind = kind;
    m.parameter = std::move(parameter);
    m.amount = amount;
    m.speed = speed;
    m.axis = axis;
    return m;
}

// A rotation by an angle has w = cos(angle / 2). The absolute value is taken because q and -q are
// the same rotation, and the min keeps rounding from handing acos a value above 1, which would
// give NaN. The sign of a turn is lost: for -90 degrees w is 0.7071, and the result is 90.
float TurnDegrees(const Quat& q) { return 2.0f * std::acos(std::min(1.0f, std::fabs(q.w))) * 180.0f / 3.14159265f; }

TEST(ProceduralPose, RunningBobsOnlyWhileTheSpeedParameterIsUp) {
    Figure f({Motion(PoseMotionKind::Bob, "Movement Speed", 0.2f, 2.0f)});
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        f.pose->Advance(kFrame);
        highest = std::max(highest, f.pose->GetOffset().y);
    }
    EXPECT_FLOAT_EQ(highest, 0.0f) << "standing still";
    f.animator->SetFloat("Movement Speed", 1.0f);
    for (int i = 0; i < 60; ++i) {
        f.pose->Advance(kFrame);
        highest = std::max(highest, f.pose->GetOffset().y);
        ASSERT_GE(f.pose->GetOffset().y, 0.0f);
        ASSERT_LE(f.pose->GetOffset().y, 0.2f + 1e-5f);
    }
    // Frames sample the bob at fixed moments and can miss its very top, so 90% of the 0.2 amount
    // is enough.
    EXPECT_GT(highest, 0.18f);
}

TEST(ProceduralPose, RecoilKicksBackOnEachTriggerAndComesHome) {
    Figure f({Motion(PoseMotionKind::Kick, "Impact", 0.3f, 5.0f, {0, 0, 1})});
    f.animator->SetTrigger("Impact");  // before the figure was ever drawn: not replayed
    f.Run(0.05f);
    EXPECT_FLOAT_EQ(f.pose->GetOffset().z, 0.0f);
    // The pose has now been advanced, so this trigger counts as new and starts the kick.
    f.animator->SetTrigger("Impact");
    f.Run(0.04f);
    EXPECT_LT(f.pose->GetOffset().z, -0.1f) << "pushed back along -z";
    f.Run(0.3f);  // longer than the 0.2 s kick
    EXPECT_FLOAT_EQ(f.pose->GetOffset().z, 0.0f);
}

TEST(ProceduralPose, DyingToppleStaysUntilThePooledFigureComesBack) {
    Figure f({Motion(PoseMotionKind::Topple, "Dying", -90.0f, 2.0f)});
    // Without this first run the trigger below would count as older than the pose and be ignored,
    // as in the recoil test.
    f.Run(0.02f);
    f.animator->SetTrigger("Dying");
    f.Run(1.0f);
    EXPECT_NEAR(TurnDegrees(f.pose->GetRotation()), 90.0f, 0.5f);
    f.Run(2.0f);
    EXPECT_NEAR(TurnDegrees(f.pose->GetRotation()), 90.0f, 0.5f) << "stays down";
    // Back from the pool: up again, and the old trigger is not replayed.
    f.body->SetActive(false);
    // Only the body is switched off and on. The animator on the root stays active throughout, so
    // it is the pose that has to drop the finished topple.
    f.body->SetActive(true);
    f.Run(0.5f);
    EXPECT_NEAR(TurnDegrees(f.pose->GetRotation()), 0.0f, 0.01f);
}

TEST(ProceduralPose, SpinFollowsItsParameterAndShrinkEndsAtNothing) {
    Figure f({Motion(PoseMotionKind::Spin, "", 0.0f, 90.0f, {0, 1, 0}), Motion(PoseMotionKind::Shrink, "Picked", 1.0f, 4.0f)});
    f.pose->Advance(0.5f);
    EXPECT_NEAR(TurnDegrees(f.pose->GetRotation()), 45.0f, 0.1f) << "no parameter: always turning";
    EXPECT_FLOAT_EQ(f.pose->GetScale(), 1.0f);
    f.animator->SetTrigger("Picked");
    f.pose->Advance(0.0f);  // the frame that sees the trigger starts the clock
    // The zero-length advance above used up no time, so the full 0.125 s counts: 0.125 * 4 = 0.5
    // of the shrink is done and half the size is left.
    f.pose->Advance(0.125f);
    EXPECT_NEAR(f.pose->GetScale(), 0.5f, 1e-4f);
    // Far past the end of the shrink, the scale must stop at zero and not turn negative.
    f.pose->Advance(1.0f);
    EXPECT_FLOAT_EQ(f.pose->GetScale(), 0.0f);
}

TEST(ProceduralPose, TemplatesAuthorMotionsByName) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    TemplateLibrary templates(registry);
    // The text holds a single template object, where other tests pass an array; LoadText takes
    // both.
    ContentResult loaded = templates.LoadText("pose.json", R"({ "name": "Barrel",
        "components": [ { "type": "Animator" } ],
        "children": [ { "name": "Body", "components": [ { "type": "ProceduralPose", "animator": ":Animator", "pivot": [0, -0.5, 0],
            "motions": [ { "kind": "Spin", "speed": 180, "axis": [1, 0, 0] },
                         { "kind": "Shake", "parameter": "Hit", "amount": 8 } ] } ] } ] })");
    ASSERT_TRUE(loaded.Ok());
    World world;
    GameObject* barrel = templates.Instantiate("Barrel", world);
    ASSERT_NE(barrel, nullptr);
    ProceduralPose* pose = barrel->FindChild("Body")->GetComponent<ProceduralPose>();
    ASSERT_NE(pose, nullptr);
    ASSERT_EQ(pose->GetMotions().size(), 2u);
    EXPECT_EQ(pose->GetMotions()[0].kind, PoseMotionKind::Spin);
    EXPECT_EQ(pose->GetMotions()[1].parameter, "Hit");
    EXPECT_FLOAT_EQ(pose->GetPivot().y, -0.5f);

    // Must exist before the failing load, since it is searched afterwards for the message naming
    // the file.
    LogCapture capture;
    ContentResult bad = templates.LoadText("bad.json", R"({ "name": "Bad",
        "components": [ { "type": "ProceduralPose", "motions": [ { "kind": "Cartwheel" } ] } ] })");
    EXPECT_FALSE(bad.Ok());
    EXPECT_TRUE(capture.ContainsSubstring("bad.json"));
}

}  // namespace
}  // namespace Lumora
