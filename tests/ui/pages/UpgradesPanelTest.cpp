#include "PagesFixture.h"

#include "game/economy/FloatUpgrade.h"
#include "game/economy/UpgradesController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIUpgradeItem.h"
#include "ui/UIUpgradesPanel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Lumora {
namespace {

TEST(UIUpgradeItemFormat, ValuesAreRoundedToHundredthsHalfToEvenInTheirShortestForm) {
    struct Case {
        float value;
        const char* shown;
    } cases[] = {
        {0.125f, "0.12"},  // 12.5 hundredths go to the even 12
        {0.375f, "0.38"},  // 37.5 go to 38
        {2.0f, "2"},
        {1.5f, "1.5"},
        {1.25f, "1.25"},
        {0.0f, "0"},
        {-0.5f, "-0.5"},
        {12.3456f, "12.35"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIUpgradeItem::FormatValue(c.value), c.shown) << c.value;
}

class UpgradesPanelTest : public Testing::PagesFixture {
protected:
    UIUpgradesPanel* Panel() {
        GameObject* object = Find("Game UI/Main Menu/Safe Area/Upgrades");
        return object ? object->GetComponent<UIUpgradesPanel>() : nullptr;
    }
    UIUpgradeItem* Row(size_t index) {
        UIUpgradesPanel* panel = Panel();
        return panel && index < panel->GetUpgradeItems().size() ? panel->GetUpgradeItems()[index].Get() : nullptr;
    }
    static std::string TextAt(UIUpgradeItem& row, const char* path) {
        GameObject* object = row.GetGameObject().FindChild(path);
        return object ? object->GetComponent<Text>()->GetText() : "<none>";
    }
    bool ClickBuy(UIUpgradeItem& row) { return ClickObject(GetWorld(), row.GetGameObject().GetPath() + "/Buy"); }
    static int32_t NextPrice(UIUpgradeItem& row) { return row.GetUpgrade()->GetNextStage()->Price(); }
};

TEST_F(UpgradesPanelTest, OneRowPerListedUpgradeShowingItsStage) {
    Launch();
    Frames(2);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_EQ(Panel()->GetUpgradeItems().size(), 3u);
    UIUpgradeItem* damage = Row(0);
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(damage->GetUpgrade(), nullptr);
    EXPECT_EQ(damage->GetUpgrade()->GetUpgradeType(), UpgradeType::Damage);
    // The authored title names the row through the string table, in the default language here.
    EXPECT_EQ(TextAt(*damage, "Title"), "伤害");
    EXPECT_EQ(TextAt(*damage, "Value"), UIUpgradeItem::FormatValue(damage->GetUpgrade()->GetCurrentValue()));
    EXPECT_EQ(TextAt(*damage, "Buy/Cost"), std::to_string(NextPrice(*damage)));
}

TEST_F(UpgradesPanelTest, ABalanceEqualToThePriceBuysOneStageAndLocksTheRest) {
    Launch();
    Frames(2);
    UIUpgradeItem* damage = Row(0);
    ASSERT_NE(damage, nullptr);
    const int32_t price = NextPrice(*damage);
    CurrencyController::Set(CurrencyType::Money, price);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Row(i)->IsAffordable(), NextPrice(*Row(i)) <= price) << i;
    ASSERT_TRUE(damage->IsAffordable());

    LogCapture capture;
    ASSERT_TRUE(ClickBuy(*damage));
    EXPECT_TRUE(capture.Contains("Upgrade"));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(damage->GetUpgrade()->UpgradeLevel(), 1);
    EXPECT_EQ(TextAt(*damage, "Buy/Cost"), std::to_string(NextPrice(*damage)));
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Row(i)->IsAffordable());
        const int32_t level = Row(i)->GetUpgrade()->UpgradeLevel();
        ClickBuy(*Row(i));  // a disabled button does nothing with the click
        EXPECT_EQ(Row(i)->GetUpgrade()->UpgradeLevel(), level);
    }
}

TEST_F(UpgradesPanelTest, TooLittleMoneyAtTheClickChargesNothingAndBuyingTheLastStageHidesTheRow) {
    Launch();
    Frames(2);
    UIUpgradeItem* row = Row(2);
    ASSERT_NE(row, nullptr);
    FloatUpgrade* upgrade = row->GetUpgrade();

    // The balance went down between the refresh and the click (silently, as the record allows).
    CurrencyController::Set(CurrencyType::Money, NextPrice(*row));
    CurrencyController::GetCurrency(CurrencyType::Money)->SetAmount(NextPrice(*row) - 1);
    row->OnUpgradeButtonClicked();
    EXPECT_EQ(upgrade->UpgradeLevel(), 0);
    EXPECT_EQ(Money(), NextPrice(*row) - 1);

    // Up to the last stage: the row goes at once.
    for (int bought = 0; upgrade->GetNextStage(); ++bought) {
        ASSERT_LT(bought, upgrade->StageCount());
        CurrencyController::Set(CurrencyType::Money, NextPrice(*row));
        ASSERT_TRUE(ClickBuy(*row));
        ASSERT_EQ(upgrade->UpgradeLevel(), bought + 1);
    }
    EXPECT_FALSE(row->GetGameObject().IsActiveSelf());
    EXPECT_EQ(upgrade->UpgradeLevel(), upgrade->StageCount() - 1);
}

// One stage at fault is left out with an error; the upgrade, its other stages and its row stay.
TEST_F(UpgradesPanelTest, AStageWithANegativePriceIsLeftOutAndTheRowSellsTheRest) {
    editContent = [](const std::filesystem::path& content) {
        const auto file = content / "economy" / "Upgrades.json";
        nlohmann::json upgrades = nlohmann::json::parse(std::ifstream(file));
        upgrades["upgrades"][0]["upgrades"][2]["price"] = -100;  // Damage, stage 2
        std::ofstream(file) << upgrades.dump(2);
    };
    LogCapture capture;
    Launch();
    Frames(2);
    EXPECT_TRUE(capture.ContainsSubstring("Upgrades.json: /upgrades/0/upgrades/2/price: a price cannot be negative (-100)"));
    UIUpgradeItem* row = Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->GetGameObject().IsActiveSelf());
    FloatUpgrade* damage = row->GetUpgrade();
    ASSERT_NE(damage, nullptr);
    ASSERT_EQ(damage->GetUpgradeType(), UpgradeType::Damage);
    EXPECT_EQ(damage->GetStage(2), nullptr);

    // Stage 1 for its price, then stage 3: the dropped stage is skipped.
    CurrencyController::Add(CurrencyType::Money, damage->GetStage(1)->Price() + damage->GetStage(3)->Price());
    Frames(1);
    ASSERT_TRUE(ClickBuy(*row));
    EXPECT_EQ(damage->UpgradeLevel(), 1);
    EXPECT_EQ(NextPrice(*row), damage->GetStage(3)->Price());
    Frames(1);
    ASSERT_TRUE(ClickBuy(*row));
    EXPECT_EQ(damage->UpgradeLevel(), 3);
    EXPECT_EQ(Money(), 0);
    Seconds(0.5f);  // the value counts up to the new stage's
    EXPECT_EQ(TextAt(*row, "Value"), UIUpgradeItem::FormatValue(damage->GetStage(3)->Value()));
}

// A purchase answers at once: the row pulses, the value counts up from the old stage's to the
// new one's, and a sound plays besides the button's click; a click that buys nothing does not.
TEST_F(UpgradesPanelTest, APurchasePulsesTheRowCountsTheValueUpAndSounds) {
    Launch();
    Frames(2);
    UIUpgradeItem* row = Row(0);
    ASSERT_NE(row, nullptr);
    FloatUpgrade* upgrade = row->GetUpgrade();
    const float before = upgrade->GetCurrentValue();
    const float after = upgrade->GetNextStage()->Value();
    ASSERT_LT(before, after);
    auto& audio = static_cast<SilentAudioBackend&>(engine->GetAudio());
    auto rewardSounds = [&audio] {
        size_t n = 0;
        for (const SilentAudioBackend::Call& call : audio.Calls()) {
            n += call.type == SilentAudioBackend::CallType::PlayOneShot && call.clip == "reward" ? 1 : 0;
        }
        return n;
    };
    const size_t soundsBefore = rewardSounds();

    CurrencyController::Set(CurrencyType::Money, NextPrice(*row));
    ASSERT_TRUE(ClickBuy(*row));
    EXPECT_NE(TextAt(*row, "Value"), UIUpgradeItem::FormatValue(after));  // it starts from the old value
    EXPECT_EQ(rewardSounds(), soundsBefore + 1);
    std::vector<float> scales;
    std::vector<std::string> values;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        scales.push_back(row->GetTransform().GetLocalScale().x);
        values.push_back(TextAt(*row, "Value"));
    }
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.04f);
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    EXPECT_EQ(values.back(), UIUpgradeItem::FormatValue(after));
    // It counts: a value between the two shows on the way.
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [&](const std::string& v) {
        return v != UIUpgradeItem::FormatValue(before) && v != UIUpgradeItem::FormatValue(after);
    }));
    EXPECT_FALSE(row->IsCelebrating());

    // Too little money: only the click's sound.
    CurrencyController::Set(CurrencyType::Money, 0);
    row->OnUpgradeButtonClicked();
    Frames(2);
    EXPECT_EQ(rewardSounds(), soundsBefore + 1);
    EXPECT_FLOAT_EQ(row->GetTransform().GetLocalScale().x, 1.0f);
}

}  // namespace
}  // namespace Lumora
