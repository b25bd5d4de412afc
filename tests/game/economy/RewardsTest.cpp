/*
 * Takes an offer built from a JSON template through display, purchase and restart, and checks
 * reward labels and a reward paid through a currency cloud. A click on the offer's button leads to
 * a price check, then the payment, the rewards and a saved record that keeps the offer hidden
 * later. InitMoney has to run before an offer is spawned, since label and button show the balance
 * at once, and again after Restart, because the currency state goes with the old engine.
 */
#include "EconomyTestFixture.h"

#include "core/save/NameHash.h"
#include "game/economy/CurrencyReward.h"
#include "game/economy/CurrencyRewardsHolder.h"
#include "game/economy/UICurrencyButton.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/Text.h"

#include <string>

namespace Lumora::Testing {
namespace {

// An offer of 250 coins (label "x{0}") and 1500 more (label formatted), sold for 100.
constexpr const char* kOffer = R"({
  "name": "Offer",
  "components": [
    { "type": "CurrencyReward",
      "currencies": [
        { "currencyType": "Money", "amount": 250, "amountText": "First:Text", "textFormating": "x{0}" },
        { "currencyType": "Money", "amount": 1500, "amountText": "Second:Text", "textFormating": "{0} coins", "formatTheNumber": true } ] },
    { "type": "CurrencyRewardsHolder", "rewardID": "pack", "currencyButton": "Buy:UICurrencyButton",
      "price": { "currencyType": "Money", "price": 100 }, "disableAfterPurchase": true } ],
  "children": [
    { "name": "First", "components": [ { "type": "Text" } ] },
    { "name": "Second", "components": [ { "type": "Text" } ] },
    { "name": "Buy", "components": [
        { "type": "Button" }, { "type": "UICurrencyButton", "button": "Buy:Button", "text": "Buy/Label:Text" } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] } ] })";

class RewardsTest : public EconomyTest {
protected:
    void SetUp() override {
        // The base goes first because it fills the registry and starts the engine. The UI
        // components must be registered before the template is read, as it names Text and Button.
        EconomyTest::SetUp();
        RegisterUiComponents(registry);
        ASSERT_TRUE(templates.LoadText("offer.json", kOffer).Ok());
    }

    // Leaves the currency's type at its default, which is Money. On a fresh save the default
    // amount is the balance the player starts with.
    static void InitMoney(int32_t amount) {
        Currency money;
        money.SetDefaultAmount(amount);
        CurrencyDatabase database;
        database.currencies.push_back(std::move(money));
        CurrencyController::Init(std::move(database));
    }

    // The object lives in the world of the current run, so a reference to it must not be used
    // after Restart.
    GameObject& SpawnOffer() { return *templates.Instantiate("Offer", GetWorld()); }
    static GameObject& Child(GameObject& root, const std::string& path) { return *root.FindChild(path); }
};

// A plain TEST is enough, as the label is worked out by a static function from the entry alone,
// without engine or save.
TEST(CurrencyRewardLabelTest, ShowsTheAmountInItsFormat) {
    CurrencyReward::CurrencyData entry;
    entry.amount = 250;
    // No format was set, so this also pins the default, "x{0}".
    EXPECT_EQ(CurrencyReward::AmountLabel(entry), "x250");
    // An empty format shows the bare number instead of an empty label.
    entry.textFormating = "";
    EXPECT_EQ(CurrencyReward::AmountLabel(entry), "250");
    entry.amount = 12345;
    entry.formatTheNumber = true;
    // Both placeholders are replaced, and each gets the shortened number: 12345 becomes 12.3K.
    entry.textFormating = "{0}/{0}";
    EXPECT_EQ(CurrencyReward::AmountLabel(entry), "12.3K/12.3K");
}

TEST_F(RewardsTest, AnOfferShowsItsRewardsAndPriceAndIsBoughtOnce) {
    // Exactly the price of 100, so a balance equal to the price has to be enough.
    InitMoney(100);
    GameObject& offer = SpawnOffer();
    EXPECT_EQ(Child(offer, "First").GetComponent<Text>()->GetText(), "x250");
    EXPECT_EQ(Child(offer, "Second").GetComponent<Text>()->GetText(), "1.5K coins");
    EXPECT_EQ(Child(offer, "Buy/Label").GetComponent<Text>()->GetText(), "100");  // the balance
    Button& buy = *Child(offer, "Buy").GetComponent<Button>();
    EXPECT_TRUE(buy.IsInteractable());

    buy.onClick.Invoke();
    // 100 paid, 250 + 1500 granted; the offer hides and remembers it was bought.
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 1750);
    EXPECT_FALSE(offer.IsActiveSelf());
    // The record's name is "CurrencyProduct_" followed by the rewardID of the template, here
    // "pack".
    EXPECT_TRUE(SaveController::GetSaveObject<SimpleBoolSave>("CurrencyProduct_pack")->Value());

    Restart();
    InitMoney(0);
    // The new instance is hidden as soon as it is spawned, from the saved record alone.
    EXPECT_FALSE(SpawnOffer().IsActiveSelf());
}

TEST_F(RewardsTest, AnOfferTooDearIsNotInteractableAndAClickTakesNothing) {
    InitMoney(99);
    GameObject& offer = SpawnOffer();
    Button& buy = *Child(offer, "Buy").GetComponent<Button>();
    EXPECT_FALSE(buy.IsInteractable());
    // Invoke raises the event directly, although the button is not interactable, so the purchase
    // itself has to test the price.
    buy.onClick.Invoke();
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 99);
    EXPECT_TRUE(offer.IsActiveSelf());

    // 99 + 1 reaches the price of 100, and the existing button must follow without the offer being
    // spawned again.
    CurrencyController::Add(CurrencyType::Money, 1);  // re-checked at every change
    EXPECT_TRUE(buy.IsInteractable());
}

TEST_F(RewardsTest, ACloudRewardIsPaidOnceEvenWhenNoFlightCanShow) {
    InitMoney(0);
    GameObject& object = GetWorld().CreateObject("Reward");
    CurrencyReward& reward = object.AddComponent<CurrencyReward>();
    CurrencyReward::CurrencyData entry;
    entry.amount = 40;
    reward.Currencies().push_back(entry);
    reward.SetCurrencyCloud(true, CurrencyType::Money, 10, nullptr, nullptr);
    LogCapture log;
    reward.ApplyReward();  // no cloud in this world: the flight calls back at once
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 40);
    // One line means one flight was tried. The cloud is looked up by the hash of the currency's
    // name.
    EXPECT_EQ(log.Count("Cloud with hash " + std::to_string(NameHash("Money")) + " isn't registered!"), 1u);
}

}  // namespace
}  // namespace Lumora::Testing
