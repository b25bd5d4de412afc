/*
 * Drives the settings page through its real controls and checks what each press leaves in the
 * audio backend, the haptics, the link opener and the panel's geometry. The tests start with
 * Launch, which can be handed a function that edits the settings JSON, and those about the page
 * then open it from the main menu. Relaunch instead starts the game again on what the previous run
 * saved, which is how persistence is tested.
 */
#include "MenuPagesFixture.h"

#include "core/ads/AdsManager.h"
#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIMainMenu.h"
#include "ui/UISettings.h"

#include <string>
#include <vector>

namespace Lumora {
namespace {

// Ends in a slash because the helpers append a control's name or subpath directly, so
// "Policies/Privacy" works as well as "Music".
constexpr const char* kColumn = "Game UI/Settings/Panel/Content/";
constexpr const char* kClose = "Game UI/Settings/Panel/Close Button";

class SettingsPageTest : public Testing::MenuPagesFixture {
protected:
    // The sprite name stands for the toggle's state: "circle" while it is on, "ring" while it is
    // off.
    std::string Indicator(const char* toggle) { return SpriteOf(std::string(kColumn) + toggle + "/Indicator"); }
    bool Press(const char* control) { return Click(std::string(kColumn) + control); }
    // A running count, so tests compare it before and after a press instead of expecting a fixed
    // number.
    size_t ClickSounds() const { return audio->Count(SilentAudioBackend::CallType::PlayOneShot); }
    // Looks the page up on each call and dereferences it unchecked: call it only after a launch,
    // and don't keep the reference across another one.
    RectTransform& Panel() { return *UIController::GetPage<UISettings>()->PanelRectTransform(); }
    float BackdropAlpha() { return Find("Game UI/Settings/Background")->GetComponent<Image>()->GetColor().a; }
};

TEST_F(SettingsPageTest, TheTogglesMuteAtOnceAndSurviveARestart) {
    Launch();
    OpenFromMenu(kSettingsButton);
    ASSERT_TRUE(Displayed<UISettings>());
    EXPECT_EQ(Indicator("Music"), "circle");
    EXPECT_EQ(Indicator("Sound"), "circle");
    EXPECT_EQ(Indicator("Vibration"), "circle");
    EXPECT_EQ(audio->MusicVolume(), 1.0f);

    ASSERT_TRUE(Press("Music"));
    EXPECT_EQ(audio->MusicVolume(), 0.0f);
    EXPECT_EQ(Indicator("Music"), "ring");
    // Read after the music press, so that only the sound toggle's own click could change it.
    size_t sounds = ClickSounds();
    ASSERT_TRUE(Press("Sound"));
    EXPECT_EQ(ClickSounds(), sounds);  // its own click is already silent
    EXPECT_FALSE(AudioController::IsAudioTypeActive(AudioType::Sound));
    ASSERT_TRUE(Press("Vibration"));
    EXPECT_FALSE(Haptic::IsActive());
    EXPECT_EQ(Indicator("Vibration"), "ring");

    Relaunch();
    EXPECT_EQ(audio->MusicVolume(), 0.0f);  // the music starts silent
    EXPECT_FALSE(AudioController::IsAudioTypeActive(AudioType::Sound));
    EXPECT_FALSE(Haptic::IsActive());
    OpenFromMenu(kSettingsButton);
    EXPECT_EQ(Indicator("Music"), "ring");
    EXPECT_EQ(Indicator("Sound"), "ring");
    EXPECT_EQ(Indicator("Vibration"), "ring");

    // Counted anew in the relaunched game. The toggle takes effect before its click is played, so
    // switching off is silent while switching on adds exactly one sound.
    sounds = ClickSounds();
    ASSERT_TRUE(Press("Sound"));
    EXPECT_EQ(ClickSounds(), sounds + 1);  // back on: this click is heard
    ASSERT_TRUE(Press("Music"));
    EXPECT_EQ(audio->MusicVolume(), 1.0f);
    ASSERT_TRUE(Press("Vibration"));
    EXPECT_TRUE(Haptic::IsActive());
    EXPECT_EQ(Indicator("Music"), "circle");
}

TEST_F(SettingsPageTest, LinksOpenTheirWebPagesThroughTheOpener) {
    Launch();
    OpenFromMenu(kSettingsButton);
    ASSERT_TRUE(Press("Policies/Privacy"));
    ASSERT_TRUE(Press("Policies/Terms"));
    ASSERT_TRUE(Press("Website"));
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{"https://lumora.games/privacy", "https://lumora.games/terms",
                                                          "https://lumora.games"}));
}

TEST_F(SettingsPageTest, ALinkWithAnotherSchemeIsRefused) {
    Launch([](nlohmann::json& settings) { settings["privacyLink"] = "file:///etc/passwd"; });
    OpenFromMenu(kSettingsButton);
    // Capturing starts after the page is open, so the refusal found below comes from the press
    // itself.
    LogCapture capture;
    ASSERT_TRUE(Press("Policies/Privacy"));
    EXPECT_TRUE(opener->Opened().empty());
    EXPECT_TRUE(capture.Contains("[Url]: Refused to open \"file:///etc/passwd\": only http and https links are opened"));
}

// Five rows of 170 under a column 220 high; without monetisation the two policy links hide and
// their row takes no room.
TEST_F(SettingsPageTest, ThePanelTakesTheHeightOfTheVisibleButtons) {
    Launch();
    OpenFromMenu(kSettingsButton);
    // All five rows show: 220 + 850 = 1070.
    EXPECT_FLOAT_EQ(Panel().GetSizeDelta().y, 220.0f + 5 * 170.0f);

    Launch([](nlohmann::json& settings) { settings["isModuleActive"] = false; });
    OpenFromMenu(kSettingsButton);
    EXPECT_FALSE(ActiveSelf("Settings/Panel/Content/Policies/Privacy"));
    EXPECT_FALSE(ActiveSelf("Settings/Panel/Content/Policies/Terms"));
    // One row fewer gives 220 + 680 = 900. The website link then has three rows above it and sits
    // at -510.
    EXPECT_FLOAT_EQ(Panel().GetSizeDelta().y, 220.0f + 4 * 170.0f);
    // The column closes up behind the empty row: the website link follows vibration.
    EXPECT_FLOAT_EQ(Find(std::string(kColumn) + "Website")->GetComponent<RectTransform>()->GetAnchoredPosition().y, -3 * 170.0f);
}

TEST_F(SettingsPageTest, ThePanelSlidesUpAndAPressOnTheBackdropClosesItLikeTheCloseButton) {
    Launch();
    Seconds(0.6f);
    ASSERT_TRUE(Click(kSettingsButton));  // one frame of the slide has run when it returns
    // The slide starts far below the resting position 0, so after one frame the panel is still
    // near its hidden place and the backdrop almost clear.
    EXPECT_LT(Panel().GetAnchoredPosition().y, -1700.0f);
    EXPECT_LT(BackdropAlpha(), 0.05f);
    Seconds(0.25f);
    // The page counts as displayed only once the slide has finished, which falls between this
    // check and the one 0.1 s later.
    EXPECT_FALSE(Displayed<UISettings>());
    Seconds(0.1f);
    EXPECT_TRUE(Displayed<UISettings>());
    EXPECT_EQ(Panel().GetAnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(BackdropAlpha(), UISettings::kBackdropAlpha);
    // The menu below cannot be pressed while the page is up.
    EXPECT_FALSE(CanClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));

    // Above the panel: the backdrop.
    ASSERT_TRUE(ClickAt(GetWorld(), {540.0f, 1800.0f}));
    Seconds(0.35f);
    EXPECT_FALSE(Displayed<UISettings>());
    // The panel must return to its exact hidden position, not merely leave the screen.
    EXPECT_EQ(Panel().GetAnchoredPosition().y, UISettings::kHiddenPanelY);
    EXPECT_TRUE(Displayed<UIMainMenu>());
    EXPECT_TRUE(CanClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));

    // Opened a second time, which also shows that closing by the backdrop leaves the page usable.
    ASSERT_TRUE(Click(kSettingsButton));
    Settle();
    ASSERT_TRUE(Click(kClose));
    Seconds(0.35f);
    EXPECT_FALSE(Displayed<UISettings>());
}

// The first automatic interstitial may come interstitialFirstStartDelay after the very first
// launch and interstitialStartDelay after later ones, on the device clock.
TEST_F(SettingsPageTest, InterstitialsWaitLongerOnTheFirstLaunch) {
    // The two delays differ so that the result tells which one was applied.
    Launch([](nlohmann::json& settings) {
        settings["adsSettings"]["interstitialFirstStartDelay"] = 40.0;
        settings["adsSettings"]["interstitialStartDelay"] = 30.0;
    });
    EXPECT_DOUBLE_EQ(AdsManager::LastInterstitialTime(), 40.0);
    Relaunch();
    EXPECT_DOUBLE_EQ(AdsManager::LastInterstitialTime(), 30.0);
}

}  // namespace
}  // namespace Lumora
