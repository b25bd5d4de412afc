#include "../flow-spine/GameFlowFixture.h"

#include "core/floatingtext/FloatingTextController.h"
#include "game/flow/GameController.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/FloatingTextHitBehavior.h"
#include "game/squad/FollowingTextBehavior.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <set>
#include <string>

namespace Lumora::Testing {
namespace {

// The Game scene with its "Damage" text authored as the hit kind and a "Follow" text of the
// following kind, both from the shipped templates.
class FloatingTextKindsTest : public GameFlowFixture {
protected:
    void SetUp() override {
        Launch({}, [](nlohmann::json& scene) {
            for (auto& component : scene["objects"][0]["components"]) {
                if (component["type"] != "FloatingTextController") continue;
                component["floatingTexts"] = nlohmann::json::array(
                    {{{"name", "Damage"}, {"template", "Hit Text"}, {"poolSize", 2}},
                     {{"name", "Follow"}, {"template", "Following Text"}, {"poolSize", 1}}});
            }
        });
        Frames(1);
    }

    template <class T>
    T* Spawn(const char* name, const char* text = "-3", float scaleMultiplier = 1.0f) {
        FloatingTextBaseBehavior* spawned = FloatingTextController::SpawnFloatingText(
            name, text, Vec3{1.0f, 2.0f, 3.0f}, Quat(), scaleMultiplier, Color::Red());
        return dynamic_cast<T*>(spawned);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }
    // Local Euler angles, each in (-180, 180].
    static Vec3 Euler(const Component& text) {
        const auto wrap = [](float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; };
        const Vec3 euler = text.GetTransform().GetLocalEulerAngles();
        return {wrap(euler.x), wrap(euler.y), wrap(euler.z)};
    }
};

TEST_F(FloatingTextKindsTest, AHitTextLeansToARandomSideThenStraightensAndGoesBack) {
    std::set<float> leans;
    for (int i = 0; i < 12; ++i) {
        FloatingTextHitBehavior* text = Spawn<FloatingTextHitBehavior>("Damage", "-3", 2.0f);
        ASSERT_NE(text, nullptr);
        const Vec3 scale = text->GetTransform().GetLocalScale();
        const Vec3 euler = Euler(*text);
        EXPECT_NEAR(euler.x, FloatingTextHitBehavior::kTilt, 1e-3f);
        EXPECT_NEAR(std::abs(euler.z), FloatingTextHitBehavior::kLean, 1e-3f);
        leans.insert(std::round(euler.z));
        EXPECT_EQ(text->GetTextRef()->GetText(), "-3");
        EXPECT_EQ(text->GetTextRef()->GetColor(), Color::Red());

        int completed = 0;
        text->OnAnimationCompleted = [&completed] { ++completed; };
        Seconds(0.1f);  // before the authored delay of the shipped template, 0.12 s
        EXPECT_EQ(text->GetTransform().GetLocalScale(), scale);
        Seconds(0.45f);  // straightened and at the template's scale, waiting to go
        EXPECT_NEAR(Euler(*text).z, 0.0f, 1e-3f);
        EXPECT_NEAR(text->GetTransform().GetLocalScale().x * 1.6f * 2.0f, scale.x, 1e-4f);
        EXPECT_TRUE(text->GetGameObject().IsActiveSelf());
        EXPECT_EQ(completed, 0);
        Seconds(0.4f);
        EXPECT_FALSE(text->GetGameObject().IsActiveSelf());
        EXPECT_EQ(completed, 1);
        text->OnAnimationCompleted = nullptr;
    }
    EXPECT_EQ(leans, (std::set<float>{-18.0f, 18.0f}));
}

TEST_F(FloatingTextKindsTest, AFollowingTextStaysOverItsTargetUntilUnloaded) {
    GameObject& target = GetWorld().CreateObject("Target");
    FollowingTextBehavior* text = Spawn<FollowingTextBehavior>("Follow", "Boss");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextRef()->GetText(), "Boss");
    const Vec3 offset{0.0f, 2.5f, 0.0f};
    text->Activate(target, offset);
    EXPECT_EQ(text->GetTransform().GetLocalScale(), Vec3());  // pops in
    for (float z : {5.0f, 9.0f}) {
        target.GetTransform().SetPosition({1.0f, 0.0f, z});
        Frames(1);
        EXPECT_EQ(text->GetTransform().GetPosition(), (Vec3{1.0f, 2.5f, z}));
    }
    Seconds(0.3f);
    EXPECT_NEAR(text->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(text->GetGameObject().IsActiveSelf());  // never goes back by itself

    text->Unload();
    target.GetTransform().SetPosition({1.0f, 0.0f, 20.0f});
    Frames(1);
    EXPECT_EQ(text->GetTransform().GetPosition(), (Vec3{1.0f, 2.5f, 9.0f}));

    // A followed object that goes stops the following too.
    GameObject& other = GetWorld().CreateObject("Other");
    text->Activate(other, offset);
    GetWorld().Destroy(other);
    Frames(2);
    EXPECT_EQ(text->GetFollowTransform(), nullptr);
    EXPECT_TRUE(text->GetGameObject().IsActiveSelf());
}

// An enemy keeps only a rising text to sum its damage into: with the hit kind authored as
// "Damage", each hit shows a number of its own.
TEST_F(FloatingTextKindsTest, AnEnemyHitShowsTheAuthoredKindAndKeepsNoReferenceToIt) {
    GameController::StartLevel();
    Frames(2);
    EnemyBehavior* enemy = nullptr;
    for (GameObject* root : GetWorld().GetRoots()) {
        if ((enemy = root->GetComponentInChildren<EnemyBehavior>())) break;
    }
    ASSERT_NE(enemy, nullptr) << "the first level has an enemy";
    enemy->GetHit(0.5f, Vec3(), 1.0f);
    EXPECT_EQ(enemy->GetFloatingText(), nullptr);
    enemy->GetHit(0.5f, Vec3(), 1.0f);
    size_t shown = 0;  // the pool keeps its instances under the controller's object
    for (GameObject* child : GameController::Instance()->GetGameObject().GetChildren()) {
        shown += child->IsActiveSelf() && child->GetComponent<FloatingTextHitBehavior>() ? 1 : 0;
    }
    EXPECT_EQ(shown, 2u);
}

}  // namespace
}  // namespace Lumora::Testing
