/*
 * Checks the static Overlay calls in a headless world where the panel is bound with a
 * UIController: a plain fading one when the layout has none, or a sweeping band authored in the
 * layout. The overlay tests build the controller first, because Show and Hide work through that
 * shared binding, then step frames and read the canvas, the image and the callbacks. The binding
 * ends when the controller is destroyed. Rounding of the band's texture colours is tested
 * separately, without an engine.
 */
#include "OverlayTestFixture.h"

#include "core/ui/UIController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/RectTransform.h"
#include "ui/DummyOverlayPanel.h"
#include "ui/Overlay.h"
#include "ui/SwapOverlayPanel.h"

#include <algorithm>

namespace Lumora {
namespace {

using Testing::OverlayTestFixture;

class OverlayTest : public OverlayTestFixture {
protected:
    // The page controller as the Game UI layout has it, with extra children.
    UIController& MakeController(const std::string& children = "") {
        // The children array is left open after Page, so the added text must begin with a comma,
        // as kSwapPanel does. An empty string leaves Page as the only child.
        GameObject& ui = Build(R"({ "name": "Game UI", "components": [ { "type": "RectTransform" },
            { "type": "Canvas" }, { "type": "CanvasScaler" }, { "type": "UIController" } ],
            "children": [ { "name": "Page" } )" + children + "] }");
        UIController& controller = *ui.GetComponent<UIController>();
        // The panel has to be bound by the time this returns: the tests read Overlay::Panel()
        // straight afterwards, without stepping a frame.
        controller.Init();
        return controller;
    }
};

TEST_F(OverlayTest, WithoutAnAuthoredPanelAFadingOneIsMadeAndLeftOff) {
    UIController& controller = MakeController();
    GameObject* temp = controller.GetGameObject().FindChild("[TEMP OVERLAY]");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetLayer(), Overlay::kUiLayer);
    const RectTransform& rect = *temp->GetComponent<RectTransform>();
    EXPECT_EQ(rect.GetAnchorMin(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(rect.GetAnchorMax(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(rect.GetSizeDelta(), Vec2(0.0f, 0.0f));
    Canvas& canvas = *temp->GetComponent<Canvas>();
    EXPECT_EQ(canvas.GetSortingOrder(), Overlay::kSortingOrder);
    EXPECT_TRUE(canvas.GetOverrideSorting());
    EXPECT_FALSE(canvas.IsEnabled());
    auto* panel = dynamic_cast<DummyOverlayPanel*>(Overlay::Panel());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetImage(), nullptr);
    EXPECT_EQ(panel->GetImage()->GetGameObject().GetName(), "Overlay Image");

    // The fade runs on unscaled time, so it works while the game is paused.
    GetWorld().GetTime().SetTimeScale(0.0f);
    int shown = 0;
    Overlay::Show(0.5f, [&] { ++shown; }, true);
    EXPECT_TRUE(canvas.IsEnabled());
    // 15 frames, half of the fade. One frame changes alpha by 1/30, so the tolerance of 0.05
    // allows for being one frame off but not two.
    Run(0.25f);
    EXPECT_NEAR(panel->GetImage()->GetAlpha(), 0.5f, 0.05f);
    Run(0.3f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->GetImage()->GetAlpha(), 1.0f);

    int hidden = 0;
    Overlay::Hide(0.5f, [&] {
        ++hidden;
        EXPECT_FALSE(canvas.IsEnabled());  // off before the caller hears of it
    });
    Run(0.25f);
    // The canvas must stay on until the fade has ended, or the overlay would vanish half-way
    // instead of fading out.
    EXPECT_TRUE(canvas.IsEnabled());
    Run(0.3f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(panel->GetImage()->GetAlpha(), 0.0f);

    // Released with the page controller.
    GetWorld().Destroy(controller.GetGameObject());
    Run(kFrame);
    EXPECT_EQ(Overlay::Panel(), nullptr);
    LogCapture capture;
    bool called = false;
    // With no panel bound the callback still runs, and before Show returns, as no frame is stepped
    // here. A caller that carries on from its callback is therefore not left waiting.
    Overlay::Show(0.2f, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(capture.Contains("[Overlay]: Show was called, but no overlay panel is bound"));
}

// While shown, the overlay covers the pages and takes the pointer, even over a page added under
// the controller after it (which the hierarchy would draw above it).
TEST_F(OverlayTest, TheShownOverlayCoversEveryPageAndTakesThePointer) {
    UIController& controller = MakeController();
    GameObject& later = Build(R"({ "name": "Later Page", "components": [ { "type": "RectTransform" },
        { "type": "Canvas" } ],
        "children": [ { "name": "Button", "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] },
                                                          { "type": "Image" }, { "type": "Button" } ] } ] })",
                              &controller.GetGameObject());
    // Holds the premise of the test: the page comes last among the siblings, so hierarchy order
    // alone would not put the overlay over it.
    ASSERT_EQ(controller.GetGameObject().GetChildren().back(), &later);
    const char* button = "Game UI/Later Page/Button";
    EXPECT_TRUE(CanClickObject(GetWorld(), button));
    Overlay::Show(0.1f, {});
    // No frame has run since Show, so the pointer has to be blocked from the very start of the
    // fade, not once the image is opaque.
    EXPECT_FALSE(CanClickObject(GetWorld(), button));
    UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    ASSERT_NE(ui, nullptr);
    GameObject* hit = ui->Raycast(GetWorld(), ui->GetScreen().size * 0.5f);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetName(), "Overlay Image");
    // Show has not advanced by a frame yet, so this also covers a Hide that cuts off a running
    // Show; the overlay must still end up out of the way.
    Overlay::Hide(0.1f, {});
    Run(0.2f);
    EXPECT_TRUE(CanClickObject(GetWorld(), button));
}

// Starts with a comma because MakeController puts it right after the Page child. The object
// references are paths from the layout's root, Game UI, so they begin with the panel's own name.
// Alpha is 1 from 0.25 to 0.75, which makes the middle half of the band opaque.
constexpr const char* kSwapPanel = R"(, { "name": "Swap Overlay",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Canvas" },
      { "type": "SwapOverlayPanel", "image": "Swap Overlay/Band:RawImage", "loadingObject": "Swap Overlay/Spinner",
        "gradient": { "colorKeys": [ { "color": [0, 0, 0], "time": 0 }, { "color": [1, 0.5, 0], "time": 1 } ],
                      "alphaKeys": [ { "alpha": 0, "time": 0 }, { "alpha": 1, "time": 0.25 },
                                     { "alpha": 1, "time": 0.75 }, { "alpha": 0, "time": 1 } ] } } ],
    "children": [ { "name": "Band", "components": [ { "type": "RectTransform" }, { "type": "RawImage" } ] },
                  { "name": "Spinner" } ] })";

TEST_F(OverlayTest, AnAuthoredSwapPanelSweepsItsBandOverTheScreen) {
    UIController& controller = MakeController(kSwapPanel);
    EXPECT_EQ(controller.GetGameObject().FindChild("[TEMP OVERLAY]"), nullptr);
    auto* panel = dynamic_cast<SwapOverlayPanel*>(Overlay::Panel());
    ASSERT_NE(panel, nullptr);
    // 1080 x 1920 reference screen; the opaque half of the band covers it at the centre.
    EXPECT_EQ(panel->GetSize(), Vec2(1090.0f, 3840.0f));
    EXPECT_EQ(panel->GetCenter(), Vec2(0.0f, 0.0f));
    const auto& texture = panel->GetTexture();
    // The first and last texels are the gradient at times 0 and 1. Both have alpha 0, yet keep the
    // colour of their key.
    EXPECT_EQ(texture.front(), (SwapOverlayPanel::Texel{0, 0, 0, 0}));
    EXPECT_EQ(texture.back(), (SwapOverlayPanel::Texel{255, 128, 0, 0}));  // 127.5 rounds to even
    EXPECT_EQ(texture[50].a, 255);
    // The band shows that texture.
    RawImage& bandImage = *panel->GetImage();
    EXPECT_EQ(bandImage.GetTextureWidth(), 1);
    EXPECT_EQ(bandImage.GetTextureHeight(), SwapOverlayPanel::kTextureHeight);
    // Given both end iterators, std::equal also compares the lengths, so a texture cut short fails
    // as well.
    EXPECT_TRUE(std::equal(texture.begin(), texture.end(), bandImage.GetTexels().begin(), bandImage.GetTexels().end()));
    GameObject& band = panel->GetImage()->GetGameObject();
    RectTransform& bandRect = *band.GetComponent<RectTransform>();
    EXPECT_EQ(bandRect.GetSizeDelta(), Vec2(1090.0f, 3840.0f));
    GameObject& spinner = *controller.GetGameObject().FindChild("Swap Overlay/Spinner");
    Canvas& canvas = *controller.GetGameObject().FindChild("Swap Overlay")->GetComponent<Canvas>();
    EXPECT_FALSE(canvas.IsEnabled());
    EXPECT_FALSE(spinner.IsActiveSelf());

    int shown = 0;
    Overlay::Show(0.4f, [&] { ++shown; }, true);
    EXPECT_TRUE(canvas.IsEnabled());
    EXPECT_TRUE(spinner.IsActiveSelf());
    // The band starts one full height away from the centre. Show brings y from 3840 down to 0, and
    // Hide carries on the same way to -3840 instead of turning back.
    EXPECT_EQ(bandRect.GetAnchoredPosition(), Vec2(0.0f, 3840.0f));
    Run(0.2f);
    // One frame moves the band by 3840 / 24 = 160, so a tolerance of 20 does not let it be a frame
    // early or late.
    EXPECT_NEAR(bandRect.GetAnchoredPosition().y, 1920.0f, 20.0f);  // linear
    Run(0.25f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(bandRect.GetAnchoredPosition(), Vec2(0.0f, 0.0f));

    int hidden = 0;
    Overlay::Hide(0.4f, [&] { ++hidden; });
    Run(0.45f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(bandRect.GetAnchoredPosition(), Vec2(0.0f, -3840.0f));
    EXPECT_FALSE(canvas.IsEnabled());
    EXPECT_FALSE(spinner.IsActiveSelf());
}

TEST_F(OverlayTest, AGradientWithoutAnOpaqueSpanIsWarnedAndCoversWithTheWholeBand) {
    // Must exist before the controller is made, as the warning is logged while the panel is being
    // set up.
    LogCapture capture;
    std::string onePoint = kSwapPanel;
    const std::string keys = R"({ "alpha": 1, "time": 0.25 },
                                     { "alpha": 1, "time": 0.75 })";
    // The searched text must match kSwapPanel to the letter, line break and indentation included.
    // If it is not found, replace throws std::out_of_range and the test fails. The result is
    // opaque at time 0.5 only, a span of zero length.
    onePoint.replace(onePoint.find(keys), keys.size(), R"({ "alpha": 1, "time": 0.5 })");
    MakeController(onePoint);
    auto* panel = dynamic_cast<SwapOverlayPanel*>(Overlay::Panel());
    ASSERT_NE(panel, nullptr);
    // There is no opaque share to divide by, so the height stays at the screen's 1920.
    EXPECT_EQ(panel->GetSize(), Vec2(1090.0f, 1920.0f));
    EXPECT_TRUE(capture.ContainsSubstring("has a gradient without an opaque span"));
}

TEST(SwapOverlayPanelTest, TextureChannelsClampAndRoundHalfToEven) {
    struct Case {
        float channel;
        uint8_t byte;
    };
    // 0.5 gives 127.5 and goes up to 128, while 0.7 gives 178.5 and goes down to 178, so rounding
    // halves upwards would fail on the second. The values outside 0 to 1 must clamp: 3.0 gives
    // 255, not a wrapped 765.
    const Case cases[] = {{-0.5f, 0}, {0.0f, 0}, {0.5f, 128}, {0.7f, 178}, {1.0f, 255}, {3.0f, 255}};
    for (const Case& c : cases) EXPECT_EQ(SwapOverlayPanel::ToByte(c.channel), c.byte) << c.channel;
}

}  // namespace
}  // namespace Lumora
