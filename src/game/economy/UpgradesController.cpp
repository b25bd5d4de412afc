/*
 * Keeps one registry of upgrades per engine and serves lookups, values and purchases from it.
 * Initialise picks the database, ties each upgrade to its save record and links upgrades by type.
 * Until it has run, a lookup by type logs an error and returns null. The static methods work on
 * that shared state, so callers need no controller instance.
 */
#include "game/economy/UpgradesController.h"

#include "core/save/SaveController.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/UpgradesDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <map>
#include <vector>

namespace Lumora {
namespace {

// One engine's registry of upgrades.
struct UpgradesState {
    std::shared_ptr<UpgradesDatabase> database;  // the registered upgrades live in it
    std::shared_ptr<UpgradesDatabase> loaded;    // read from content, once per engine
    // These raw pointers are owned by `database`, so this list and the map must be rebuilt
    // whenever it is replaced.
    std::vector<BaseUpgrade*> activeUpgrades;
    std::map<UpgradeType, BaseUpgrade*> activeUpgradesLink;
    bool filled = false;
};

UpgradesState& State() { return Engine::CurrentService<UpgradesState>(); }

}  // namespace

UpgradesController::UpgradesController() : Component(kNoTicks) {}

// The name is the key of stored progress, such as "upgrades:Damage"; changing the prefix or a type
// name would lose touch with existing saves.
std::string UpgradesController::SaveName(UpgradeType type) { return "upgrades:" + UpgradeTypeName(type); }

void UpgradesController::Initialise() {
    UpgradesState& state = State();
    std::shared_ptr<UpgradesDatabase> database = database_;
    if (!database) {
        // Kept in the engine's state, so a later controller without its own database reuses these
        // upgrades instead of reading content again.
        if (!state.loaded) {
            if (Engine* engine = Engine::Of(GetWorld())) {
                UpgradesDatabaseLoad load = LoadUpgradesDatabase(engine->GetSettings().contentFolder, engine->GetTemplates());
                state.loaded = std::move(load.database);
            } else {
                Log::Error("[Perks]: no engine to read the upgrades from; the built-in ones are used");
                state.loaded = UpgradesDatabase::Defaults();
            }
        }
        database = state.loaded;
    }

    // A controller keeps its own database too, so the upgrades of a scene being replaced stay
    // alive until that scene's controller goes.
    state.database = database;
    state.activeUpgrades.clear();
    state.activeUpgradesLink.clear();
    for (const std::unique_ptr<BaseUpgrade>& upgrade : database->upgrades) {
        state.activeUpgrades.push_back(upgrade.get());
        upgrade->SetSave(SaveController::GetSaveObject<UpgradeSavableObject>(SaveName(upgrade->GetUpgradeType())));
        // The first upgrade of a type wins. A later one stays in activeUpgrades with a save
        // attached, but is neither initialised nor found by type.
        if (state.activeUpgradesLink.contains(upgrade->GetUpgradeType())) continue;
        upgrade->Initialise();
        state.activeUpgradesLink.emplace(upgrade->GetUpgradeType(), upgrade.get());
    }
    state.filled = true;
    initialised_ = true;
}

BaseUpgrade* UpgradesController::GetUpgradeByType(UpgradeType type) {
    UpgradesState& state = State();
    auto it = state.activeUpgradesLink.find(type);
    if (it == state.activeUpgradesLink.end()) {
        Log::Error("[Perks]: Upgrade with type " + UpgradeTypeName(type) + " isn't registered!");
        return nullptr;
    }
    return it->second;
}

float UpgradesController::GetUpgradeValue(UpgradeType type) {
    FloatUpgrade* upgrade = GetUpgrade<FloatUpgrade>(type);
    // A caller cannot tell a missing upgrade from a stage whose value is 0.
    return upgrade ? upgrade->GetCurrentValue() : 0.0f;
}

bool UpgradesController::BuyNextStage(BaseUpgrade& upgrade) {
    const BaseUpgradeStage* next = upgrade.NextStage();
    const BaseUpgradeStage* current = upgrade.CurrentStage();
    if (!next) return false;
    // The currency comes from the current stage, the price from the next. With stage 0 in Money
    // and stage 1 priced 50, the move to stage 1 costs 50 Money, whatever currency stage 1 names.
    const CurrencyType currency = current ? current->currencyType : next->currencyType;
    if (!CurrencyController::HasAmount(currency, next->price)) return false;
    // Payment comes before the move, since UpgradeStage does not charge; if it fails, the level
    // stays.
    if (!CurrencyController::Substract(currency, next->price)) return false;
    upgrade.UpgradeStage();
    return true;
}

void UpgradesController::ReportWrongClass(UpgradeType type) {
    Log::Error("[Perks]: Upgrade with type " + UpgradeTypeName(type) + " is not of the class asked for");
}

std::span<BaseUpgrade* const> UpgradesController::ActiveUpgrades() { return State().activeUpgrades; }

bool UpgradesController::IsRegistryFilled() { return State().filled; }

}  // namespace Lumora
