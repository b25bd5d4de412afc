/*
 * Checks which physics layers meet and how templates choose their layer. The first test wakes the
 * scene's settings component and reads the collision matrix of the trigger system. The second
 * registers the layer names, loads templates that use them, and looks at the layers of the objects
 * made from those templates.
 */
#include "game/level/PhysicsLayerSettings.h"
#include "game/records/PhysicsLayer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

TEST(PhysicsLayers, TheSceneSettingsSetWhichLayersMeetWhenTheyWake) {
    World world;
    // A reference to the system's own matrix, so the changes made by the settings component show
    // up in the checks below.
    LayerMatrix& layers = world.AddSystem<TriggerSystem>().Layers();
    layers.SetCollision(0, 0, false);  // left over from another scene: the settings start afresh
    // No frame is stepped before the checks, so the settings must apply while the component is
    // being added.
    world.CreateObject("Game Controller").AddComponent<PhysicsLayerSettings>();

    using L = PhysicsLayer;
    const struct {
        L a;
        L b;
        bool meet;
    } cases[] = {
        {L::PlayerBullet, L::PlayerBullet, false},  {L::EnemyBullet, L::EnemyBullet, false},
        {L::PlayerBullet, L::Character, false},     {L::PlayerBullet, L::TargetDetector, false},
        {L::EnemyBullet, L::TargetDetector, false}, {L::PlayerBullet, L::EnemyBullet, true},
        {L::EnemyBullet, L::Character, true},       {L::PlayerBullet, L::Obstacle, true},
        {L::PlayerBullet, L::Default, true},        {L::Character, L::Obstacle, true},
        {L::Character, L::Finish, true},            {L::TargetDetector, L::Obstacle, true},
        {L::Default, L::Default, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << LayerNumber(c.a) << " and " << LayerNumber(c.b));
        EXPECT_EQ(layers.Collides(LayerNumber(c.a), LayerNumber(c.b)), c.meet);
        // The swapped pair must give the same answer, as the matrix has to be symmetric.
        EXPECT_EQ(layers.Collides(LayerNumber(c.b), LayerNumber(c.a)), c.meet);
    }
}

TEST(PhysicsLayers, TemplatesNameLayersOrGiveTheirNumbers) {
    ComponentRegistry registry;
    // Names go in before the load, which is when a template's "layer" text is looked up.
    registry.NameLayers(kPhysicsLayerNames);
    TemplateLibrary library(registry);
    ASSERT_TRUE(library
                    .LoadText("layers.json", R"([
                        { "name": "Crate", "layer": "Obstacle", "children": [ { "name": "Lid", "layer": 13 } ] },
                        { "name": "Plain" } ])")
                    .Ok());
    World world;
    GameObject* crate = library.Instantiate("Crate", world);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(IsOnLayer(*crate, PhysicsLayer::Obstacle));
    // The lid's 13 is the number of Finish. It also shows that a child keeps its own layer instead
    // of its parent's.
    EXPECT_TRUE(IsOnLayer(*crate->FindChild("Lid"), PhysicsLayer::Finish));
    EXPECT_TRUE(IsOnLayer(*library.Instantiate("Plain", world), PhysicsLayer::Default));

    LogCapture capture;
    const ContentResult bad = library.LoadText("bad.json", R"({ "name": "Barrel", "layer": "Obstacel" })");
    EXPECT_TRUE(bad.HasError("bad.json: /layer: unknown layer \"Obstacel\" (expected a number 0 to 31 or one of Default, "
                             "UI, Character, Obstacle, PlayerBullet, EnemyBullet, Finish, TargetDetector)"))
        << (bad.errors.empty() ? "no error" : bad.errors.front().ToString());
    // A template with a bad layer is left out of the library, not added on the default layer.
    EXPECT_EQ(library.Find("Barrel"), nullptr);
}

}  // namespace
}  // namespace Lumora
