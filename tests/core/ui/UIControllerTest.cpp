/*
 * Checks how the page controller finds pages, shows and hides them, and tracks open popups. A page
 * takes part in the exchange: the controller asks it to play an animation, and the page reports
 * back through OnPageOpened or OnPageClosed, which is when the listeners and the hide callback
 * run. RecordingPage logs these requests and can hold back its closing report, so tests can look
 * at the time in between. The fixture builds the hierarchy but leaves Init to the tests, since
 * some need to add pages or misuse the controller first.
 */
#include "core/ui/UIController.h"

#include "../TestEngine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora {
namespace {

// A page that records what the controller asks of it. It reports closed at once unless told to
// wait, as animated pages do.
class RecordingPage : public UIPage {
public:
    void Init() override { calls.push_back("Init"); }
    void PlayShowAnimation() override {
        calls.push_back("Show");
        // Reports from inside the request, so a shown page counts as opened before ShowPage
        // returns.
        UIController::OnPageOpened(*this);
    }
    void PlayHideAnimation() override {
        calls.push_back("Hide");
        // With closeLater set the test must call OnPageClosed itself, which stands for the end of
        // a hide animation.
        if (!closeLater) UIController::OnPageClosed(*this);
    }
    // A page without a canvas counts as off, so the check never dereferences null.
    bool CanvasOn() const { return GetCanvas() && GetCanvas()->IsEnabled(); }

    std::vector<std::string> calls;
    bool closeLater = false;
};
// Pages are registered by class, so each needs a type of its own even though they behave alike.
// StorePage is never added to the hierarchy and serves as the unregistered page.
class MenuPage : public RecordingPage {};
class GamePage : public RecordingPage {};
class StorePage : public RecordingPage {};

class UIControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        controller = &root.AddComponent<UIController>();
        menu = &AddPage<MenuPage>(root, "Menu");
        GameObject& group = world.CreateObject("Group", &root);
        group.SetActive(false);  // pages below inactive objects count too
        game = &AddPage<GamePage>(group, "Game");
    }
    // Returns the page component, so the caller can keep a typed pointer to compare with what
    // GetPage and FindPage find.
    template <class T>
    T& AddPage(GameObject& parent, const std::string& name) {
        GameObject& object = world.CreateObject(name, &parent);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>();
        return object.AddComponent<T>();
    }

    Testing::TestEngine engine;  // the page controller the static calls reach; it outlives the world
    World world;
    GameObject& root = world.CreateObject("Canvas");
    UIController* controller = nullptr;
    MenuPage* menu = nullptr;
    GamePage* game = nullptr;
};

TEST_F(UIControllerTest, InitRegistersEveryPageByClassHiddenAndRefusesADuplicate) {
    // Created after the fixture's menu under the same root, so it comes later in hierarchy order
    // and is the one refused.
    AddPage<MenuPage>(root, "Second Menu");
    LogCapture capture;
    controller->Init();

    EXPECT_TRUE(capture.Contains(
        "[UI Controller] Page MenuPage is already added to the UIController. Please remove the duplicate object to "
        "resolve this issue."));
    // Menu and Game; the refused duplicate is not counted.
    EXPECT_EQ(controller->PageCount(), 2u);
    EXPECT_EQ(UIController::GetPage<MenuPage>(), menu);  // the first in hierarchy order wins
    EXPECT_EQ(UIController::GetPage<GamePage>(), game);
    EXPECT_EQ(UIController::GetPage<StorePage>(), nullptr);
    EXPECT_FALSE(menu->CanvasOn());
    EXPECT_FALSE(game->CanvasOn());

    UIController::InitPages();
    // Exactly one entry shows two things: the controller's own Init does not call Init on the
    // pages, and it turned their canvases off without asking for a hide animation.
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Init"});
    EXPECT_EQ(game->calls, std::vector<std::string>{"Init"});
}

TEST_F(UIControllerTest, TabletsMatchTheHeightPhonesTheWidth) {
    struct Case {
        float aspect;
        bool tablet;
    } cases[] = {
        {1080.0f / 1920.0f, false},  // exactly 9:16 is still a phone
        {0.5f, false},               // a tall phone
        {0.75f, true},               // 3:4 tablet
    };
    // The first case sits right on the limit: 1080 / 1920 is 0.5625, and only a larger aspect may
    // count as a tablet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        Camera::SetScreenAspect(c.aspect);
        // Init is repeated after each change of aspect, and the last case must override the match
        // value the earlier ones left on the same scaler.
        controller->Init();
        EXPECT_EQ(UIController::IsTablet(), c.tablet);
        EXPECT_EQ(root.GetComponent<CanvasScaler>()->GetMatchWidthOrHeight(), c.tablet ? 1.0f : 0.0f);
    }
}

TEST_F(UIControllerTest, HideCallbackRunsOnlyOnceThePageHasClosed) {
    controller->Init();
    std::vector<std::string> order;
    // Listeners and the hide callback append to one list, so their relative order can be compared
    // in a single check.
    UIController::PageOpened().AddListener([&](UIPage& page) { order.push_back(&page == menu ? "menu opened" : "?"); });
    UIController::PageClosed().AddListener([&](UIPage& page) {
        order.push_back(&page == menu ? "menu closed" : "?");
        EXPECT_FALSE(menu->CanvasOn());  // already off for the listeners
    });

    UIController::ShowPage<MenuPage>();
    EXPECT_TRUE(menu->CanvasOn());
    EXPECT_TRUE(menu->IsPageDisplayed());

    menu->closeLater = true;
    UIController::HidePage<MenuPage>([&] { order.push_back("callback"); });
    // The page has been asked to hide but has not reported, so neither the closed event nor the
    // callback may have run.
    EXPECT_EQ(order, (std::vector<std::string>{"menu opened"}));
    EXPECT_TRUE(menu->CanvasOn());  // still drawn while it animates out

    UIController::OnPageClosed(*menu);
    EXPECT_EQ(order, (std::vector<std::string>{"menu opened", "menu closed", "callback"}));
    EXPECT_FALSE(menu->IsPageDisplayed());
    UIController::OnPageClosed(*menu);  // a second report runs no callback again
    // The fourth entry is another "menu closed": the event is raised again, but the callback was
    // used up by the first report.
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(UIControllerTest, PageSwapFromACloseCallback) {
    // The game controller's pattern: hide one page, show the next from the callback. Pages that
    // do not animate close inside HidePage, so the callback must already be queued then.
    controller->Init();
    UIController::ShowPage<MenuPage>();
    UIController::HidePage<MenuPage>([] { UIController::ShowPage<GamePage>(); });
    EXPECT_FALSE(menu->CanvasOn());
    EXPECT_TRUE(game->CanvasOn());
    // Init is missing from the list because InitPages was not called; showing a page does not
    // initialise it.
    EXPECT_EQ(game->calls, std::vector<std::string>{"Show"});
}

TEST_F(UIControllerTest, APageAnswersToTheIdOfItsClassName) {
    // How the game reaches pages whose classes it cannot see.
    controller->Init();
    EXPECT_EQ(UIController::FindPage(PageId{"MenuPage"}), menu);
    EXPECT_EQ(UIController::FindPage(PageId{"RecordingPage"}), nullptr);  // the class itself, not a base

    UIController::ShowPage(PageId{"MenuPage"});
    UIController::HidePage(PageId{"MenuPage"}, [] { UIController::ShowPage(PageId{"GamePage"}); });
    // The lookup by id drives the same requests as the typed calls do.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Show", "Hide"}));
    EXPECT_TRUE(game->CanvasOn());

    LogCapture capture;
    UIController::ShowPage(PageId{"StorePage"});
    // FAIL in the callback proves that hiding an unknown page drops the callback instead of
    // running it.
    UIController::HidePage(PageId{"StorePage"}, [] { FAIL(); });
    EXPECT_TRUE(capture.Contains("[UI Controller] Page StorePage is not registered; it cannot be shown"));
    EXPECT_TRUE(capture.Contains("[UI Controller] Page StorePage is not registered; it cannot be hidden"));
}

// The order of the cases matters: the first needs a controller that is not initialised, the second
// calls Init itself, and the third relies on that having happened.
TEST_F(UIControllerTest, MisuseIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string error;
    } cases[] = {
        {"show before Init", [] { UIController::ShowPage<MenuPage>(); },
         "[UI Controller] ShowPage was called, but no page controller has been initialised"},
        {"page not registered", [this] { controller->Init(); UIController::ShowPage<StorePage>(); },
         "[UI Controller] Page StorePage is not registered; it cannot be shown"},
        {"hide of a page not registered", [] { UIController::HidePage<StorePage>([] { FAIL(); }); },
         "[UI Controller] Page StorePage is not registered; it cannot be hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own capture, so an error must come from its own call.
        LogCapture capture;
        c.call();
        EXPECT_TRUE(capture.Contains(c.error));
    }
}

TEST_F(UIControllerTest, PopupsCountOnceAndNotAfterTheyAreGone) {
    controller->Init();
    GameObject& popupObject = world.CreateObject("Popup", &root);
    // Popups are told apart by component, so any component will do; a RectTransform stands in for
    // a real popup window.
    Component& popup = popupObject.AddComponent<RectTransform>();
    Component& other = world.CreateObject("Other", &root).AddComponent<RectTransform>();
    EXPECT_FALSE(UIController::IsPopupOpened());

    UIController::OnPopupWindowOpened(popup);
    // Opening the same popup twice must count once: after other has closed, a single close of
    // popup is enough to bring the state back to none open.
    UIController::OnPopupWindowOpened(popup);
    UIController::OnPopupWindowOpened(other);
    UIController::OnPopupWindowClosed(other);
    EXPECT_TRUE(UIController::IsPopupOpened());
    UIController::OnPopupWindowClosed(popup);
    EXPECT_FALSE(UIController::IsPopupOpened());

    UIController::OnPopupWindowOpened(popup);
    // The popup goes without reporting that it closed. It must stop counting at once, as no frame
    // is stepped before the check.
    world.Destroy(popupObject);
    EXPECT_FALSE(UIController::IsPopupOpened());
}

TEST_F(UIControllerTest, ADestroyedControllerLeavesNoInstanceAndNoListeners) {
    controller->Init();
    int calls = 0;
    // The listener captures a local by reference, so if it stayed in the static event it would
    // outlive what it points to.
    UIController::PageOpened().AddListener([&](UIPage&) { ++calls; });
    // The controller is a component of the root, so it goes together with the canvas and all the
    // pages below it.
    world.Destroy(root);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(UIController::Instance(), nullptr);
    EXPECT_FALSE(UIController::PageOpened().HasListeners());
    // Tearing everything down must not look like a page being opened.
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Lumora
