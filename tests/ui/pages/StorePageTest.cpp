#include "MenuPagesFixture.h"

#include "core/save/SaveController.h"
#include "core/save/SimpleSaves.h"
#include "game/economy/BaseUpgrade.h"
#include "game/economy/UpgradesController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/SystemMessage.h"
#include "ui/UIStore.h"

#include <chrono>

namespace Lumora {
namespace {

using namespace std::chrono_literals;

constexpr const char* kOffers = "Game UI/Store/Safe Area/Offers/Content/";
constexpr const char* kFreeLabel = "Game UI/Store/Safe Area/Offers/Content/Free Coins/Take/Label";
constexpr const char* kFree = "免费";  // the timer's "FREE" in the player's language
constexpr const char* kTake = "Game UI/Store/Safe Area/Offers/Content/Free Coins/Take";
constexpr const char* kWatch = "Game UI/Store/Safe Area/Offers/Content/Video Coins/Watch";
constexpr const char* kBuyPack = "Game UI/Store/Safe Area/Offers/Content/Power Pack/Buy";
constexpr const char* kClose = "Game UI/Store/Safe Area/Close Button";

class StorePageTest : public Testing::MenuPagesFixture {
protected:
    bool Interactable(const char* path) {
        GameObject* object = Find(path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button && button->IsInteractable();
    }
    float ContentHeight() {
        return Find("Game UI/Store/Safe Area/Offers/Content")->GetComponent<RectTransform>()->GetSizeDelta().y;
    }
    static int32_t Level(UpgradeType type) { return UpgradesController::GetUpgradeByType(type)->UpgradeLevel(); }
};

// The free offer of 30 minutes, taken at 10:00:00 on the device's clock.
TEST_F(StorePageTest, ATimedOfferCountsDownAndIsFreeAgainOnceItsDurationHasPassed) {
    Launch();
    OpenFromMenu(kStoreButton);
    ASSERT_TRUE(Displayed<UIStore>());
    EXPECT_EQ(TextOf(kFreeLabel), kFree);
    EXPECT_TRUE(Interactable(kTake));

    ASSERT_TRUE(Click(kTake));
    Seconds(2.0f);  // the coins fly to the store's counter and are paid when the first lands
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(TextOf("Game UI/Store/Safe Area/Coins/Amount"), "100");
    EXPECT_EQ(TextOf(kFreeLabel), "30:00");
    EXPECT_FALSE(Interactable(kTake));
    // The moment is kept as .NET's binary code of local 10:00:00 at UTC+8: the UTC ticks of
    // 02:00:00 (638 396 640 000 000 000 + 72 000 000 000) with kind bits 10.
    EXPECT_EQ(SaveController::GetSaveObject<SimpleLongSave>("TimerProduct_free_coins")->Value(), -8'584'975'324'854'775'808);

    Advance(1s);
    Frames(1);
    EXPECT_EQ(TextOf(kFreeLabel), "29:59");
    ASSERT_TRUE(Click(kTake));  // the control ignores presses until the time is up
    Settle();
    EXPECT_EQ(Money(), 100);

    Advance(29min + 59s);  // 10:30:00: not longer ago than the duration yet
    Frames(1);
    EXPECT_EQ(TextOf(kFreeLabel), "00:00");
    Advance(1ms);
    Frames(1);
    EXPECT_EQ(TextOf(kFreeLabel), kFree);
    ASSERT_TRUE(Click(kTake));
    Seconds(2.0f);
    EXPECT_EQ(Money(), 200);
}

TEST_F(StorePageTest, ATakenTimedOfferKeepsCountingAcrossARestart) {
    Launch();
    OpenFromMenu(kStoreButton);
    ASSERT_TRUE(Click(kTake));
    Seconds(2.0f);
    Advance(10min);
    Relaunch();  // the game was closed for ten minutes

    OpenFromMenu(kStoreButton);
    EXPECT_EQ(TextOf(kFreeLabel), "20:00");
    EXPECT_EQ(Money(), 100);
    Advance(20min + 1s);
    Frames(1);
    EXPECT_EQ(TextOf(kFreeLabel), kFree);

    // The four-hour offer shows its hours; a clock set back lengthens the countdown as much.
    const std::string daily = std::string(kOffers) + "Daily Coins/Take";
    ASSERT_TRUE(Click(daily));
    Settle();
    Advance(5min);
    Frames(1);
    EXPECT_EQ(TextOf(daily + "/Label"), "3:55:00");
    clock->SetNow(clock->Now() - 1h);
    Frames(1);
    EXPECT_EQ(TextOf(daily + "/Label"), "4:55:00");
}

TEST_F(StorePageTest, AVideoOfferWithTheDummyProviderNeverPaysAndShowsTheNetworkError) {
    Launch();
    OpenFromMenu(kStoreButton);
    ASSERT_TRUE(Click(kWatch));
    const SystemMessage* message = SystemMessage::FloatingMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->GetMessagePanel()->GetGameObject().IsActiveSelf());
    EXPECT_EQ(message->GetMessageText()->GetText(), "Network error. Please try again later");
    Seconds(2.0f);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(SaveController::GetSaveObject<SimpleBoolSave>("CurrencyProduct_video_coins")->Value());
    EXPECT_TRUE(ActiveSelf("Store/Safe Area/Offers/Content/Video Coins"));  // the offer stays
    EXPECT_EQ(host->Calls().size(), 0u);  // the host's own ad bridge is not asked
    Seconds(1.5f);  // 2.5 s on screen, then a 0.5 s fade
    EXPECT_FALSE(message->GetMessagePanel()->GetGameObject().IsActiveSelf());
}

// Four offers of 240 with inner margins 20 + 20 and spacing 30: the column is
// 20 + 20 + 300 + 4 * 240 + 4 * 30 = 1420 high, and the offers grow 0.05 s apart.
TEST_F(StorePageTest, ThePageGrowsItsOffersInTurnAndOpensWhenTheLastHasGrown) {
    Launch();
    CurrencyController::Add(CurrencyType::Money, 600);
    Seconds(0.6f);
    ASSERT_TRUE(Click(kStoreButton));
    const UIStore* store = UIController::GetPage<UIStore>();
    ASSERT_EQ(store->GetAppearTweenCases().size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(store->GetAppearTweenCases()[i].GetDelay(), 0.05f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(ContentHeight(), 1420.0f);
    Seconds(0.4f);
    EXPECT_FALSE(Displayed<UIStore>());  // the last offer grows from 0.15 s to 0.45 s
    Seconds(0.1f);
    EXPECT_TRUE(Displayed<UIStore>());

    // The pack is sold once: coins go, its upgrades rise, and it leaves the column for good.
    const int32_t damage = Level(UpgradeType::Damage);
    const int32_t fireRate = Level(UpgradeType::FireRate);
    ASSERT_TRUE(Click(kBuyPack));
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(Level(UpgradeType::Damage), damage + 1);
    EXPECT_EQ(Level(UpgradeType::FireRate), fireRate + 1);
    EXPECT_FALSE(ActiveSelf("Store/Safe Area/Offers/Content/Power Pack"));
    ASSERT_TRUE(Click(kClose));
    Settle();
    EXPECT_FALSE(Displayed<UIStore>());

    Relaunch();
    EXPECT_FALSE(ActiveSelf("Store/Safe Area/Offers/Content/Power Pack"));
    OpenFromMenu(kStoreButton);
    EXPECT_EQ(UIController::GetPage<UIStore>()->GetAppearTweenCases().size(), 3u);
    EXPECT_FLOAT_EQ(ContentHeight(), 20.0f + 20.0f + 300.0f + 3 * 240.0f + 3 * 30.0f);
}

TEST_F(StorePageTest, APackTooDearTakesNothing) {
    Launch();
    CurrencyController::Add(CurrencyType::Money, 499);
    OpenFromMenu(kStoreButton);
    EXPECT_FALSE(Interactable(kBuyPack));
    const int32_t damage = Level(UpgradeType::Damage);
    Click(kBuyPack);
    EXPECT_EQ(Money(), 499);
    EXPECT_EQ(Level(UpgradeType::Damage), damage);
    EXPECT_TRUE(ActiveSelf("Store/Safe Area/Offers/Content/Power Pack"));
}

}  // namespace
}  // namespace Lumora
