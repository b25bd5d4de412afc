/*
 * Runs the currency controller against a small database holding money and checks balances, change
 * events, save requests and errors, then the panel and the label format that display a balance.
 * InitMoney stands for the start of a game, and Restart followed by InitMoney for a later start
 * that reads the save. The controller is reached through static calls, so each test has to call
 * Init before it can use a balance. Listeners record the difference they are given, which need not
 * equal the amount asked for.
 */
#include "EconomyTestFixture.h"

#include "core/ui/CurrencyUIPanelSimple.h"
#include "game/economy/CurrencyHelper.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <limits>
#include <utility>
#include <vector>

namespace Lumora::Testing {
namespace {

// Only the type and the default amount are set, the two values these tests depend on.
Currency MakeCurrency(int32_t defaultAmount) {
    Currency currency;
    currency.SetCurrencyType(CurrencyType::Money);
    currency.SetDefaultAmount(defaultAmount);
    return currency;
}

// The database is moved into Init, so the local one must not be used afterwards.
void InitMoney(int32_t defaultAmount) {
    CurrencyDatabase database;
    database.currencies.push_back(MakeCurrency(defaultAmount));
    CurrencyController::Init(std::move(database));
}

using CurrencyControllerTest = EconomyTest;

TEST_F(CurrencyControllerTest, FirstStartGetsTheDefaultAndLaterStartsKeepTheSavedBalance) {
    InitMoney(100);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 100);
    // Makes the saved balance 150, which differs from the default of 100, so the next start shows
    // which of the two was used.
    CurrencyController::Add(CurrencyType::Money, 50);

    Restart();
    InitMoney(100);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 150);
    // Must succeed, or the last part would not start from a saved balance of 0.
    ASSERT_TRUE(CurrencyController::Substract(CurrencyType::Money, 150));

    // A saved 0 is a balance, not "never set": the default does not come back.
    Restart();
    InitMoney(100);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 0);
}

TEST_F(CurrencyControllerTest, EveryChangeRaisesOneEventWithItsDifferenceAndAsksForASave) {
    InitMoney(100);
    // The two ways to listen are recorded apart: one list for the callback on all currencies, one
    // for the subscription on the money currency itself.
    std::vector<int32_t> global;
    std::vector<int32_t> panel;
    CurrencyController::SubscribeGlobalCallback([&global](Currency& currency, int32_t difference) {
        EXPECT_EQ(currency.GetCurrencyType(), CurrencyType::Money);
        global.push_back(difference);
    });
    // The framework's panels listen through ICurrencySource.
    CurrencyController::GetCurrency(CurrencyType::Money)->Subscribe([&panel](int32_t difference) { panel.push_back(difference); });

    // The steps build on one another: 100 + 50 = 150, 150 - 30 = 120, then Set makes it 7. The
    // lambdas capture nothing, so they convert to plain function pointers.
    struct Step {
        void (*change)();
        int32_t balance;
        int32_t difference;
    };
    const Step steps[] = {
        {[] { CurrencyController::Add(CurrencyType::Money, 50); }, 150, 50},
        {[] { CurrencyController::Substract(CurrencyType::Money, 30); }, 120, -30},
        {[] { CurrencyController::Set(CurrencyType::Money, 7); }, 7, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        SaveController::Save(true, false);  // clears the pending mark
        steps[i].change();
        EXPECT_TRUE(SaveController::IsSaveRequired());
        EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), steps[i].balance);
        // Each step must add exactly one event. The check is fatal because back() on an empty
        // vector would be undefined.
        ASSERT_EQ(global.size(), i + 1);
        EXPECT_EQ(global.back(), steps[i].difference);
        ASSERT_EQ(panel.size(), i + 1);
        EXPECT_EQ(panel.back(), steps[i].difference);
    }
}

TEST_F(CurrencyControllerTest, SubstractRefusesWhatTheBalanceLacks) {
    InitMoney(20);
    int events = 0;
    CurrencyController::SubscribeGlobalCallback([&events](Currency&, int32_t) { ++events; });
    // Clears the mark left from starting up, so that a pending save seen below could only come
    // from the refused call.
    SaveController::Save(true, false);

    EXPECT_FALSE(CurrencyController::HasAmount(CurrencyType::Money, 21));
    // 21 is one more than the balance. The call takes nothing at all instead of emptying the
    // balance, and raises no event.
    EXPECT_FALSE(CurrencyController::Substract(CurrencyType::Money, 21));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 20);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(SaveController::IsSaveRequired());

    // Exactly the balance is enough.
    EXPECT_TRUE(CurrencyController::HasAmount(CurrencyType::Money, 20));
    EXPECT_TRUE(CurrencyController::Substract(CurrencyType::Money, 20));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 0);
    EXPECT_EQ(events, 1);
}

TEST_F(CurrencyControllerTest, ABalanceStopsAtTheInt32RangeInsteadOfWrapping) {
    // Leaves room for just 10 more, so adding 100 has to be cut short at the maximum.
    InitMoney(std::numeric_limits<int32_t>::max() - 10);
    int32_t difference = 0;
    CurrencyController::SubscribeGlobalCallback([&difference](Currency&, int32_t d) { difference = d; });
    CurrencyController::Add(CurrencyType::Money, 100);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(difference, 10);  // what was really added
}

TEST_F(CurrencyControllerTest, UnsubscribedGlobalCallbacksHearNothingMore) {
    InitMoney(0);
    int first = 0;
    int second = 0;
    // The id is the only handle for removing this callback; the second subscription ignores its
    // own because it stays to the end.
    auto id = CurrencyController::SubscribeGlobalCallback([&first](Currency&, int32_t) { ++first; });
    CurrencyController::SubscribeGlobalCallback([&second](Currency&, int32_t) { ++second; });
    CurrencyController::Add(CurrencyType::Money, 1);
    CurrencyController::UnsubscribeGlobalCallback(id);
    CurrencyController::UnsubscribeGlobalCallback(id);  // twice is harmless
    CurrencyController::Add(CurrencyType::Money, 1);
    // Two additions were made: the first callback heard the one before it was removed, and the
    // second heard both.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(CurrencyControllerTest, ACurrencyListedTwiceIsAnErrorAndTheFirstCounts) {
    LogCapture capture;
    CurrencyDatabase database;
    database.currencies.push_back(MakeCurrency(10));
    // The amounts differ so that the balance shows which entry the lookup by type uses.
    database.currencies.push_back(MakeCurrency(99));
    CurrencyController::Init(std::move(database));
    EXPECT_TRUE(capture.Contains("[Currency Syste]: Currency with type Money added to database twice!"));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 10);
    // The duplicate stays in the list and is only passed over by the lookup, so code that walks
    // Currencies() still meets it.
    EXPECT_EQ(CurrencyController::Currencies().size(), 2u);
}

TEST_F(CurrencyControllerTest, CallsBeforeInitOrForAnUnknownTypeAreLoggedAndChangeNothing) {
    LogCapture capture;
    // Runs before any Init, so there is no currency to change; Get answers 0 for the same reason.
    CurrencyController::Add(CurrencyType::Money, 5);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 0);
    EXPECT_TRUE(capture.ContainsSubstring("the currency system isn't initialized"));

    InitMoney(3);
    // A value that the database has no entry for, to exercise the lookup failure after a proper
    // Init.
    const auto unknown = static_cast<CurrencyType>(7);
    EXPECT_FALSE(CurrencyController::Substract(unknown, 1));
    // The result is null for an unknown type, so callers must check it before subscribing.
    EXPECT_EQ(CurrencyController::GetCurrency(unknown), nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("Currency with type 7 isn't in the database!"));
    // The failed calls left the known currency at its default, and the 5 added before Init was not
    // kept for later.
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 3);
}

TEST_F(CurrencyControllerTest, TheFrameworkBalancePanelFindsMoneyAndFollowsIt) {
    InitMoney(1500);
    GameObject& object = GetWorld().CreateObject("Coins");
    Text& text = object.AddComponent<Text>();
    CurrencyUIPanelSimple& panel = object.AddComponent<CurrencyUIPanelSimple>();
    // The panel is given its text before Init, which already writes the first label into it.
    panel.SetText(&text);
    panel.Init();  // authored type 0: money
    EXPECT_EQ(text.GetText(), "1.5K");
    // 1500 + 10500 = 12000. The label changes with no further call on the panel, so Init must have
    // subscribed it to the currency.
    CurrencyController::Add(CurrencyType::Money, 10500);
    EXPECT_EQ(text.GetText(), "12K");
}

// Labels keep at most three digits and cut the rest instead of rounding: 12345 gives 12.3K, and
// 999999 gives 999K, not 1M. Trailing zeros are dropped, so 1500 is 1.5K, while 1050 keeps its
// inner zero as 1.05K.
TEST(CurrencyHelperTest, FormatsShortLabels) {
    const std::pair<int32_t, const char*> cases[] = {
        {999, "999"},         {1000, "1K"},        {1500, "1.5K"},       {1050, "1.05K"},
        {12000, "12K"},       {12345, "12.3K"},    {123456, "123K"},     {999999, "999K"},
        {1000000, "1M"},      {1234567, "1.23M"},  {2000000000, "2B"},   {-5, "-5"},
        {0, "0"},
    };
    // The value is streamed into the message so that a failure names the case.
    for (const auto& [value, expected] : cases) EXPECT_EQ(CurrencyHelper::Format(value), expected) << value;
    EXPECT_EQ(CurrencyHelper::GetDigits(3), "B");
    // An index past the known suffixes gives an empty string instead of failing.
    EXPECT_EQ(CurrencyHelper::GetDigits(6), "");
}

}  // namespace
}  // namespace Lumora::Testing
