/*
 * Sends icons from a spawn rectangle to a counter and checks what the caller sees: the icons, the
 * arrival callbacks, the completion callback and the state left behind. The fixture builds a
 * canvas with a stretched cloud layer and registers the "Money" case, so a test only has to call
 * the static SpawnCurrency and then Run. Run steps the world in fixed frames, which moves the
 * tweens through TweenSystem, and the active children of the layer show which icons are still out.
 * Callbacks write into locals of the test body, so counts and order can be compared afterwards.
 */
#include "core/ui/FloatingCloud.h"

#include "../TestEngine.h"
#include "core/pool/PoolManager.h"
#include "core/save/NameHash.h"
#include "core/tween/TweenEngine.h"
#include "core/tween/TweenSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 1080 x 1920 canvas with the cloud layer over it, a reward line low in the middle (the
// spawn) and a coin counter in the top-left corner (the target).
class FloatingCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The system is handed a pointer to the fixture's own engine, which lets a test ask tweens
        // directly how many are still running.
        world.AddSystem<TweenSystem>(&tweens);
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        spawn = &AddRect("Reward", {0.5f, 0.5f}, {0.0f, -500.0f});
        counter = &AddRect("Coins", {0.0f, 1.0f}, {150.0f, -100.0f});
        layer = &world.CreateObject("Cloud", &root);
        RectTransform& layerRect = layer->AddComponent<RectTransform>();
        // Anchors on opposite corners with a zero size delta stretch the layer over the whole
        // canvas, whatever size that is.
        layerRect.SetAnchorMin({0.0f, 0.0f});
        layerRect.SetAnchorMax({1.0f, 1.0f});
        layerRect.SetSizeDelta({0.0f, 0.0f});
        cloud = &layer->AddComponent<FloatingCloud>();
        // A fatal failure here keeps the test body from running, so no test flies icons for a case
        // that was not registered.
        ASSERT_TRUE(FloatingCloud::RegisterCase("Money", FloatingCloudCase{}, "coin"));
    }
    // Both anchors go to the same point, so the position is a plain offset from that point of the
    // canvas: {0, 1} with {150, -100} lies 150 right of and 100 below the top-left corner.
    RectTransform& AddRect(const std::string& name, Vec2 anchor, Vec2 position) {
        RectTransform& rect = world.CreateObject(name, &root).AddComponent<RectTransform>();
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.2 s is 12 frames, and a float quotient
        // just under 12 would otherwise be cut to 11.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Step(kFrame);
    }
    // Icons still out, and how many of them sit on the counter.
    std::vector<GameObject*> ActiveIcons() const {
        std::vector<GameObject*> icons;
        // Icons that have landed remain children of the layer but are inactive, so the active flag
        // and not the child count tells which are still flying.
        for (GameObject* child : layer->GetChildren()) {
            if (child->IsActiveSelf()) icons.push_back(child);
        }
        return icons;
    }
    int IconsOnCounter() const {
        // Read afresh on each call, because a test may move the counter in mid-flight.
        const Vec2 target = counter->GetScreenRect().Center();
        int count = 0;
        for (GameObject* icon : ActiveIcons()) {
            const Vec2 at = icon->GetComponent<RectTransform>()->GetScreenRect().Center();
            // Half a pixel of tolerance per axis absorbs float error in the layout and the tween.
            if (std::abs(at.x - target.x) < 0.5f && std::abs(at.y - target.y) < 0.5f) ++count;
        }
        return count;
    }

    Testing::TestEngine engine;  // the clouds the static calls reach; it outlives the world
    // Declared before the world and so destroyed after it, because the TweenSystem in the world
    // holds a pointer to this engine.
    TweenEngine tweens;
    World world;
    // These initialisers use world, so they must stay below it in the declaration order.
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& root = world.CreateObject("Canvas");
    RectTransform* spawn = nullptr;
    RectTransform* counter = nullptr;
    GameObject* layer = nullptr;  // the cloud's object, holding the icons
    FloatingCloud* cloud = nullptr;
};

TEST_F(FloatingCloudTest, IconsFlyIntoTheCounterCallingBackPerArrivalThenAtTheEnd) {
    // Holds one entry per arrival: the number of active icons on the counter at that moment.
    std::vector<int> onCounterAtArrival;
    // Starts at -1 so that a completion that never came differs from one that came before any
    // arrival, which would store 0.
    int completedAfter = -1;
    FloatingCloud::SpawnCurrency(
        "Money", spawn, counter, 3, "", [&] { onCounterAtArrival.push_back(IconsOnCounter()); },
        [&] { completedAfter = static_cast<int>(onCounterAtArrival.size()); });

    ASSERT_EQ(ActiveIcons().size(), 3u);
    const Image* image = ActiveIcons()[0]->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSprite(), "coin");
    EXPECT_FALSE(image->IsRaycastTarget());

    // Far enough for the flight to be under way but too early for an arrival, so the counter moves
    // while all the icons are out.
    Run(0.2f);
    EXPECT_TRUE(onCounterAtArrival.empty());
    counter->SetAnchoredPosition({200.0f, -150.0f});  // the counter moves: the icons follow it
    Run(1.5f);

    // Each icon was on the counter when it reported, and the end came after the third.
    EXPECT_EQ(onCounterAtArrival, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(completedAfter, 3);
    EXPECT_TRUE(ActiveIcons().empty());
    EXPECT_EQ(cloud->ActiveFlightCount(), 0u);

    // The next flight takes the same icons back.
    FloatingCloud::SpawnCurrency("Money", spawn, counter, 3, "");
    // Inactive children count here too, so 3 instead of 6 shows that the second flight created no
    // new icons.
    EXPECT_EQ(layer->GetChildren().size(), 3u);
}

TEST_F(FloatingCloudTest, AFlightThatCannotShowStillCallsBackAtOnce) {
    struct Case {
        const char* name;
        int32_t hash;
        bool hasSpawn;
        int elements;
        const char* logged;  // exact line, or null
    };
    // SpawnCurrency takes either a name or its hash; the hash is needed here to build the exact
    // log line, which prints the number.
    const int32_t gems = NameHash("Gems");
    const std::string unregistered = "Cloud with hash " + std::to_string(gems) + " isn't registered!";
    const Case cases[] = {
        {"unregistered cloud", gems, true, 5, unregistered.c_str()},
        {"missing spawn rectangle", NameHash("Money"), false, 5,
         "[Floating Cloud]: The flight has no spawn rectangle."},
        {"no icons", NameHash("Money"), true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a line logged by an earlier case from satisfying this
        // one.
        LogCapture capture;
        int arrived = 0;
        int completed = 0;
        FloatingCloud::SpawnCurrency(c.hash, c.hasSpawn ? spawn : nullptr, counter, c.elements, "",
                                     [&] { ++arrived; }, [&] { ++completed; });
        // The world is not stepped in between, so both callbacks ran inside the call, and arrival
        // is reported once even when five icons were asked for.
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(completed, 1);
        if (c.logged) {
            EXPECT_TRUE(capture.Contains(c.logged));
        }
        EXPECT_TRUE(ActiveIcons().empty());
    }
}

TEST_F(FloatingCloudTest, ASpecialTemplateIsTheIconAndShowsTheCaption) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    TemplateLibrary library(registry);
    ASSERT_TRUE(library.LoadText("gem.json", R"({ "name": "Gem Icon",
        "components": [ { "type": "RectTransform", "sizeDelta": [80, 80] }, { "type": "Image", "sprite": "gem" } ],
        "children": [ { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })")
                    .Ok());
    PoolManager::Init(world, library);
    FloatingCloudCase gems;
    // The template replaces the plain sprite: RegisterCase gets no sprite name below, and the icon
    // shows the "gem" image written in the JSON.
    gems.specialTemplate = TemplateRef("Gem Icon", library.Find("Gem Icon"));
    ASSERT_TRUE(FloatingCloud::RegisterCase("Gems", gems));

    int completed = 0;
    // The arrival callback is left empty; the flight must still run to its end and report
    // completion once.
    FloatingCloud::SpawnCurrency("Gems", spawn, counter, 2, "+5", {}, [&] { ++completed; });
    ASSERT_EQ(ActiveIcons().size(), 2u);
    for (GameObject* icon : ActiveIcons()) {
        EXPECT_EQ(icon->GetComponent<Image>()->GetSprite(), "gem");
        EXPECT_EQ(icon->FindChild("Caption")->GetComponent<Text>()->GetText(), "+5");
    }
    Run(1.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(FloatingCloudTest, DestroyingTheCloudEndsItsFlightsWithoutCallbacks) {
    int calls = 0;
    FloatingCloud::SpawnCurrency("Money", spawn, counter, 4, "", [&] { ++calls; }, [&] { ++calls; });
    Run(0.2f);
    // Only the component is destroyed, not its object, so layer stays valid and its icons can
    // still be inspected.
    world.Destroy(*cloud);
    EXPECT_EQ(FloatingCloud::GetInstance(), nullptr);
    // The instance is gone at once, while the icons are checked only after one more frame.
    world.Step(kFrame);
    EXPECT_TRUE(ActiveIcons().empty());
    Run(2.0f);
    // Arrival and completion share the counter, so 0 rules out both, even after more time than a
    // whole flight takes.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace Lumora
