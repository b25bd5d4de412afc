/*
 * Loads scene files into a World and checks what is replaced, how references between objects
 * resolve, and that a failed load changes nothing. The fixture starts with one persistent and one
 * ordinary object, so each test can tell what a load removed. Check is used beside Load as the
 * variant that takes no world and only reports whether the scene would load. The last test needs
 * no fixture, since the name rule is a static function.
 */
#include "platform/content/SceneLoader.h"

#include "TestComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using namespace Testing;

// A relative path, so the tests must run from the directory that contains the tests folder.
const std::string kScenes = "tests/fixtures/content/scenes";

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents(registry);
        ASSERT_TRUE(library.LoadFolder("tests/fixtures/content/templates").Ok());
        world.SetPersistent(keeper);
    }

    ComponentRegistry registry;
    TemplateLibrary library{registry};
    World world;
    SceneLoader loader{kScenes};
    // Both objects are created while the fixture is constructed, which works only because world is
    // declared above them. They exist before SetUp marks the keeper as persistent.
    GameObject& keeper = world.CreateObject("Keeper");
    GameObject& old = world.CreateObject("Old");
};

TEST_F(SceneLoaderTest, LoadReplacesAllButPersistentObjects) {
    EXPECT_TRUE(loader.Check("Test Level", library));
    EXPECT_FALSE(old.IsDestroyed());
    ASSERT_TRUE(loader.Load("Test Level", world, library));
    // Loaded between frames, the old objects are gone at once.
    EXPECT_EQ(world.FindObject("Old"), nullptr);
    EXPECT_FALSE(keeper.IsDestroyed());
    world.Step(1.0f / 60.0f);

    std::vector<std::string> roots;
    for (GameObject* root : world.GetRoots()) roots.push_back(root->GetName());
    // The order is part of the check: the surviving object stays in front of those that the scene
    // brings.
    EXPECT_EQ(roots, (std::vector<std::string>{"Keeper", "Controller", "Gate", "Camera"}));

    GameObject* gate = world.FindObject("Gate");
    GameObject* controller = world.FindObject("Controller");
    ASSERT_TRUE(gate && controller);
    EXPECT_EQ(world.FindObject("Camera")->GetTransform().GetPosition(), Vec3(0, 20, -20));

    // Paths starting with '/' reach other objects of the scene; the rest stay local.
    const Everything& e = *controller->GetComponent<Everything>();
    // A path can end at an object, as for target_, or at one of its components, as for label_ on
    // the next line.
    EXPECT_EQ(e.target_.Get(), gate->FindChild("Visuals"));
    EXPECT_EQ(e.label_.Get(), gate->FindChild("Caption")->GetComponent<Label>());
    EXPECT_EQ(e.shootable_.Get(), gate->GetComponent<Crate>());
    ASSERT_EQ(e.labels_.size(), 1u);
    EXPECT_EQ(e.labels_[0].Get(), controller->FindChild("Own")->GetComponent<Label>());
    // The reference leads to the library's own template, not to a copy made for the scene.
    EXPECT_EQ(e.prefab_.Get(), library.Find("Test Frame"));
    EXPECT_EQ(e.labelTextInAwake_, "caption");  // set before Awake, though the gate is built later

    // A placed template in a scene resolves its own paths on itself.
    EXPECT_EQ(gate->GetComponent<Everything>()->label_.Get(), gate->FindChild("Visuals/Panel/Value")->GetComponent<Label>());
}

TEST_F(SceneLoaderTest, FailedLoadLeavesTheWorldAsItWas) {
    struct Case {
        const char* scene;
        std::string error;
    };
    // Loading fails for three different reasons: a reference that leads nowhere, a file that does
    // not exist, and a refused name. Put into the path, the third name would lead back to the
    // valid Test Level, so only the name check can stop it.
    const Case cases[] = {
        {"Broken", kScenes + "/Broken.json: /objects/0/components/0/label: \"/Nowhere:Label\" names no object in this scene"},
        {"Missing", kScenes + "/Missing.json: /: no such scene"},
        {"../scenes/Test Level",
         "[Content] Refused scene name \"../scenes/Test Level\": a scene name has only letters, digits, spaces, '-' "
         "and '_'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LogCapture capture;
        const size_t objects = world.ObjectCount();
        EXPECT_FALSE(loader.Load(c.scene, world, library));
        EXPECT_TRUE(capture.Contains(c.error)) << (capture.Entries().empty() ? "" : capture.Entries()[0].message);
        EXPECT_EQ(capture.Entries().size(), 1u);
        // Placed after the entry count, because the same capture is still active and would also
        // take what Check logs.
        EXPECT_FALSE(loader.Check(c.scene, library));
        // One frame passes before the world is compared, so that a change left pending by the
        // failed load would show.
        world.Step(1.0f / 60.0f);
        EXPECT_FALSE(old.IsDestroyed());
        EXPECT_EQ(world.ObjectCount(), objects);
    }
}

TEST(SceneName, OnlyPlainNamesAreAccepted) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Names are given without an extension, as the loader adds ".json" itself; "Game.json" is
    // refused for its dot. The list also covers both kinds of slash, a line break and bytes
    // outside ASCII.
    const Case cases[] = {
        {"Game", true}, {"Main Menu_2-b", true}, {"", false}, {"..", false}, {"a/b", false}, {"a\\b", false},
        {"/etc/passwd", false}, {"Game.json", false}, {"Ga\nme", false}, {"\xe9\xa6\x96\xe9\xa1\xb5", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneLoader::IsValidSceneName(c.name), c.valid) << c.name;
    }
}

}  // namespace
}  // namespace Lumora
