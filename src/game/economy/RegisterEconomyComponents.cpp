/*
 * Gives the economy's enums, records and components the names by which content refers to them,
 * records first and components after.
 */
#include "game/economy/RegisterEconomyComponents.h"

#include "game/economy/AdsRewardsHolder.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyInitModule.h"
#include "game/economy/CurrencyReward.h"
#include "game/economy/CurrencyRewardsHolder.h"
#include "game/economy/FloatUpgrade.h"
#include "game/economy/TimerRewardsHolder.h"
#include "game/economy/UICurrencyButton.h"
#include "game/economy/UpgradeReward.h"
#include "game/economy/UpgradesController.h"
#include "game/economy/UpgradesDatabase.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterEconomyRecords(ComponentRegistry& registry) {
    // UpgradesFile stands for the whole set: once its type is known, everything below is taken as
    // registered and skipped. A new record added here is covered by the same check.
    if (registry.FindStruct(typeid(UpgradesFile))) return;
    registry.RegisterEnum(kCurrencyTypeNames);
    registry.RegisterEnum(kUpgradeTypeNames);
    registry.RegisterStruct<CurrencyData>("CurrencyData");
    registry.RegisterStruct<Currency>("Currency");
    registry.RegisterStruct<CurrencyDatabase>("CurrencyDatabase");
    registry.RegisterStruct<FloatUpgradeStage>("FloatUpgradeStage");
    registry.RegisterStruct<FloatUpgrade>("FloatUpgrade");
    // The content name need not match the C++ type. The nested CurrencyReward::CurrencyData below
    // goes by "CurrencyRewardData", because "CurrencyData" is already taken above.
    registry.RegisterStruct<UpgradesFile>("UpgradesDatabase");
    registry.RegisterStruct<CurrencyReward::CurrencyData>("CurrencyRewardData");
    registry.RegisterStruct<CurrencyPrice>("CurrencyPrice");
    registry.RegisterStruct<UpgradeReward::Entry>("UpgradeRewardEntry");
}

void RegisterEconomyComponents(ComponentRegistry& registry) {
    // The early return inside covers the records only; the component registrations below run on
    // each call.
    RegisterEconomyRecords(registry);
    registry.Register<CurrencyInitModule>("CurrencyInitModule");
    registry.Register<UpgradesController>("UpgradesController");
    registry.Register<CurrencyReward>("CurrencyReward");
    registry.Register<CurrencyRewardsHolder>("CurrencyRewardsHolder");
    registry.Register<UICurrencyButton>("UICurrencyButton");
    registry.Register<AdsRewardsHolder>("AdsRewardsHolder");
    registry.Register<TimerRewardsHolder>("TimerRewardsHolder");
    registry.Register<UpgradeReward>("UpgradeReward");
}

}  // namespace Lumora
