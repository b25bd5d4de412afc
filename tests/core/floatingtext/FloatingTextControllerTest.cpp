/*
 * Spawns floating texts through the static controller and checks the pooled object that comes
 * back. SetUp loads the templates, starts the pools and initialises the controller, which
 * registers the texts its template lists. Spawn then asks for one by name, and deactivating a
 * text's object is what frees it for the next request.
 */
#include "core/floatingtext/FloatingTextController.h"

#include "../TestEngine.h"
#include "core/floatingtext/RegisterFloatingTextComponents.h"
#include "core/pool/PoolManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/RegisterUiComponents.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// A kind with no animation of its own: it keeps what it was given and uses the base behaviour.
class PoppingText : public FloatingTextBaseBehavior {
public:
    // Adds no fields of its own; the base's description is what lets the template set textRef.
    static void Describe(FieldBuilder<PoppingText>& fields) { DescribeBase(fields); }

    void Activate(std::string text, float scaleMultiplier, const Color& color) override {
        // Kept here so that a test can see that the multiplier given to the spawn call arrives
        // unchanged.
        lastScaleMultiplier = scaleMultiplier;
        FloatingTextBaseBehavior::Activate(std::move(text), scaleMultiplier, color);
    }

    float lastScaleMultiplier = 0.0f;
};

// Of the registrations under Texts only Damage is good. The second has an empty name, and the
// third names a template with no floating-text behaviour; both are there to be refused and logged.
constexpr const char* kTemplates = R"([
  { "name": "Damage Text", "components": [ { "type": "PoppingText", "textRef": "Label:Text" } ],
    "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "0" } ] } ] },
  { "name": "Plain Label", "components": [ { "type": "Text" } ] },
  { "name": "Texts", "components": [ { "type": "FloatingTextController", "floatingTexts": [
      { "name": "Damage", "template": "Damage Text", "poolSize": 1 },
      { "name": "", "template": "Damage Text" },
      { "name": "Label", "template": "Plain Label" } ] } ] }
])";

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class FloatingTextControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents(registry);
        RegisterFloatingTextComponents(registry);
        registry.Register<PoppingText>("PoppingText");
        ASSERT_TRUE(library.LoadText("texts.json", kTemplates).Ok());
        // The pools need the world and library before the controller's Init, which sets up a pool
        // for the texts it accepts.
        PoolManager::Init(world, library);
        GameObject* texts = library.Instantiate("Texts", world);
        ASSERT_NE(texts, nullptr);
        texts->GetComponent<FloatingTextController>()->Init();
    }
    // Position, a 90 degree yaw, scale 1.5 and red are fixed here, and the first test checks for
    // them. The result is null when the name is not registered.
    static FloatingTextBaseBehavior* Spawn(std::string_view name, std::string text) {
        return FloatingTextController::SpawnFloatingText(name, std::move(text), {1, 2, 3}, Quat::FromEuler({0, 90, 0}),
                                                         1.5f, Color{1, 0, 0, 1});
    }

    Testing::TestEngine engine;  // the services the static calls reach; it outlives the world
    // A member, so it is already listening when SetUp logs the refused registrations.
    LogCapture capture;
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    World world;
};

TEST_F(FloatingTextControllerTest, SpawnTakesFromThePoolPlacesAndActivates) {
    int completed = 0;
    auto* text = dynamic_cast<PoppingText*>(Spawn("Damage", "-12"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetGameObject().GetName(), "Floating Text Damage e0");  // the one made ahead
    EXPECT_TRUE(text->GetGameObject().IsActiveSelf());
    ExpectNear(text->GetTransform().GetPosition(), {1, 2, 3});
    // A yaw of 90 degrees turns the forward axis onto +X.
    ExpectNear(text->GetTransform().Forward(), {1, 0, 0});
    ASSERT_NE(text->GetTextRef(), nullptr);
    EXPECT_EQ(text->GetTextRef()->GetText(), "-12");
    EXPECT_EQ(text->GetTextRef()->GetColor().r, 1.0f);
    EXPECT_EQ(text->GetTextRef()->GetColor().g, 0.0f);
    EXPECT_FLOAT_EQ(text->lastScaleMultiplier, 1.5f);

    // The base raises its completion at once; a busy text makes the pool lend another.
    text->OnAnimationCompleted = [&] { ++completed; };
    // The pool was made with one object and that one is still active, so this request has to make
    // it grow.
    auto* second = dynamic_cast<PoppingText*>(Spawn("Damage", "-3"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, text);
    // The second text completed at once as well, but the callback belongs to the first.
    EXPECT_EQ(completed, 0);
    text->GetGameObject().SetActive(false);
    // The freed object comes back with its callback still attached, so this activation raises the
    // count to 1 and replaces the text.
    EXPECT_EQ(Spawn("Damage", "-5"), text);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(text->GetTextRef()->GetText(), "-5");
}

TEST_F(FloatingTextControllerTest, BadRegistrationsAndUnknownNamesAreLogged) {
    EXPECT_TRUE(capture.Contains(
        "[Floating Text]: Floating Text initialization failed. A unique name (ID) must be provided. Please ensure the "
        "'name' field is not empty before proceeding."));
    // A template without a floating-text behaviour is refused by its pool.
    EXPECT_TRUE(capture.ContainsSubstring("[Pool] Pool initialization failed. "));
    EXPECT_TRUE(FloatingTextController::HasFloatingText("Damage"));
    EXPECT_FALSE(FloatingTextController::HasFloatingText("Label"));

    // Drops the messages from SetUp, so that the next check concerns the spawn alone.
    capture.Clear();
    // A name whose registration was refused behaves like an unknown one: null and a log entry.
    EXPECT_EQ(Spawn("Label", "x"), nullptr);
    EXPECT_TRUE(capture.Contains("[Floating Text]: Floating text with name 'Label' is not registered!"));
}

}  // namespace
}  // namespace Lumora
