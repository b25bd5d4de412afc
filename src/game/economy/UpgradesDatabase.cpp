/*
 * Turns the authored upgrades file into the list of upgrades the game registers, and fills gaps so
 * that Damage, FireRate and PlayerHealth are each present. LoadUpgradesDatabase reads the file and
 * hands the records to BuildUpgradesDatabase, which puts each through CheckUpgrade, moves the
 * usable ones into the database in file order and appends built-in ones for the missing types.
 * Problems do not stop the load: they gather in the errors of the result, next to a database that
 * is set on both paths.
 */
#include "game/economy/UpgradesDatabase.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordReader.h"
#include "platform/log/Log.h"

#include <set>
#include <string>
#include <utility>

namespace Lumora {
namespace {

constexpr UpgradeType kSquadUpgrades[] = {UpgradeType::Damage, UpgradeType::FireRate, UpgradeType::PlayerHealth};

float DefaultValue(UpgradeType type) {
    switch (type) {
        case UpgradeType::Damage: return 1.0f;
        case UpgradeType::FireRate: return 2.0f;
        case UpgradeType::PlayerHealth: return 3.0f;
        default: return 0.0f;
    }
}

bool IsKnownType(UpgradeType type) {
    for (UpgradeType known : kSquadUpgrades) {
        if (known == type) return true;
    }
    return false;
}

// Reports what is wrong with `upgrade`, at its place in the file, and drops each stage at fault.
// False when the upgrade cannot be used at all: a type that is not the squad's, or no stage left.
bool CheckUpgrade(const std::string& file, const std::string& pointer, FloatUpgrade& upgrade,
                  std::vector<ContentError>& errors) {
    // The type is checked first, so an upgrade of a wrong type yields one error and its stages are
    // not looked at.
    if (!IsKnownType(upgrade.GetUpgradeType())) {
        ReportContentError(errors, {file, JsonPointerChild(pointer, "upgradeType"),
                                    "upgrade type " + UpgradeTypeName(upgrade.GetUpgradeType()) +
                                        " is not one of Damage, FireRate, PlayerHealth"});
        return false;
    }
    const std::string stagesPointer = JsonPointerChild(pointer, "upgrades");
    if (upgrade.Upgrades().empty()) {
        ReportContentError(errors, {file, stagesPointer, "an upgrade needs at least one stage"});
        return false;
    }
    // One stage with a price of 0 or more is enough: of the prices 0, -5 and 20 only the middle
    // one is reported, and the upgrade stays usable.
    bool anyLeft = false;
    for (size_t i = 0; i < upgrade.Upgrades().size(); ++i) {
        const FloatUpgradeStage& stage = upgrade.Upgrades()[i];
        if (stage.price < 0) {
            ReportContentError(errors, {file, JsonPointerChild(JsonPointerChild(stagesPointer, i), "price"),
                                        "a price cannot be negative (" + std::to_string(stage.price) +
                                            "); the stage is left out"});
            upgrade.DropStage(i);
        } else {
            anyLeft = true;
        }
    }
    if (!anyLeft) ReportContentError(errors, {file, stagesPointer, "no stage of the upgrade can be used"});
    return anyLeft;
}

}  // namespace

// A single stage leaves no next one to buy. Only its value is set here; the price keeps the
// default of FloatUpgradeStage.
std::unique_ptr<FloatUpgrade> UpgradesDatabase::DefaultUpgrade(UpgradeType type) {
    auto upgrade = std::make_unique<FloatUpgrade>();
    upgrade->SetUpgradeType(type);
    upgrade->SetTitle(UpgradeTypeName(type));
    FloatUpgradeStage stage;
    stage.value = DefaultValue(type);
    upgrade->SetStages({stage});
    upgrade->SetStandIn(true);
    return upgrade;
}

std::unique_ptr<UpgradesDatabase> UpgradesDatabase::Defaults() {
    auto database = std::make_unique<UpgradesDatabase>();
    for (UpgradeType type : kSquadUpgrades) database->upgrades.push_back(DefaultUpgrade(type));
    return database;
}

void UpgradesFile::Describe(FieldBuilder<UpgradesFile>& fields) { fields.Field("upgrades", &UpgradesFile::upgrades); }

UpgradesDatabaseLoad BuildUpgradesDatabase(const std::string& file, UpgradesFile authored) {
    UpgradesDatabaseLoad load;
    load.database = std::make_unique<UpgradesDatabase>();
    std::set<UpgradeType> seen;
    for (size_t i = 0; i < authored.upgrades.size(); ++i) {
        FloatUpgrade& upgrade = authored.upgrades[i];
        const std::string pointer = JsonPointerChild("/upgrades", i);
        if (!CheckUpgrade(file, pointer, upgrade, load.errors)) continue;
        // Comes after the check, so a rejected upgrade does not claim its type: with an unusable
        // Damage at index 0 and a good one at index 1, the good one counts as the first and no
        // warning is logged.
        if (!seen.insert(upgrade.GetUpgradeType()).second) {
            Log::Warning(file + ": " + pointer + ": a second " + UpgradeTypeName(upgrade.GetUpgradeType()) +
                         " upgrade; only the first one is used");
        }
        load.database->upgrades.push_back(std::make_unique<FloatUpgrade>(std::move(upgrade)));
    }
    // A file whose only usable upgrade is FireRate ends with three entries: the authored FireRate,
    // then the built-in Damage (1) and PlayerHealth (3).
    for (UpgradeType type : kSquadUpgrades) {
        if (seen.contains(type)) continue;
        ReportContentError(load.errors, {file, "/upgrades", "there is no usable " + UpgradeTypeName(type) +
                                                                " upgrade; the built-in one (nothing to buy) is used"});
        load.database->upgrades.push_back(UpgradesDatabase::DefaultUpgrade(type));
    }
    return load;
}

UpgradesDatabaseLoad LoadUpgradesDatabase(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    const std::filesystem::path path = contentFolder / "economy" / UpgradesDatabase::kFileName;
    const std::string file = path.generic_string();
    UpgradesDatabaseLoad load;
    UpgradesFile authored;
    if (!RecordReader(templates).ReadFile(path, authored, &load.errors)) {
        ReportContentError(load.errors, {file, "", "the upgrades could not be read; the built-in ones (nothing to buy) are used"});
        load.database = UpgradesDatabase::Defaults();
        return load;
    }
    // Built into a separate result, so that whatever the reader put into load.errors stays, ahead
    // of the errors from the checks.
    UpgradesDatabaseLoad built = BuildUpgradesDatabase(file, std::move(authored));
    load.database = std::move(built.database);
    load.errors.insert(load.errors.end(), built.errors.begin(), built.errors.end());
    return load;
}

}  // namespace Lumora
