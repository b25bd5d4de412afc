#pragma once

#include "game/economy/BaseUpgrade.h"
#include "game/economy/FloatUpgrade.h"
#include "platform/content/ContentError.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;
class TemplateLibrary;

// The authored upgrades, in the order the controller registers them.
struct UpgradesDatabase {
    static constexpr const char* kFileName = "Upgrades.json";  // under <content>/economy

    std::vector<std::unique_ptr<BaseUpgrade>> upgrades;

    // What the game plays with when the file cannot be used: one stage of each upgrade, the
    // stats of a new player, nothing to buy. They are stand-ins: the saved levels stay as they
    // are, for the authored upgrades to read again once the file is mended.
    static std::unique_ptr<UpgradesDatabase> Defaults();
    // The built-in stand-in upgrade of one type (Damage 1, FireRate 2, PlayerHealth 3).
    static std::unique_ptr<FloatUpgrade> DefaultUpgrade(UpgradeType type);
};

// The file as authored: { "upgrades": [ FloatUpgrade, ... ] }.
struct UpgradesFile {
    std::vector<FloatUpgrade> upgrades;

    static void Describe(FieldBuilder<UpgradesFile>& fields);
};

struct UpgradesDatabaseLoad {
    std::unique_ptr<UpgradesDatabase> database;  // never null
    std::vector<ContentError> errors;            // each also logged
};

// Reads and checks <contentFolder>/economy/Upgrades.json. A file that cannot be read or parsed
// gives the defaults. Otherwise a stage at fault (a negative price) is dropped, an upgrade that
// cannot be used (type None, no stage left) is left out, and a type of the squad's three that is
// then missing gets its default upgrade, so that the squad always has base stats. Every problem
// reads "<file>: <record path>: <problem>". A second upgrade of a type is kept, as authored,
// with a warning: only the first is used.
UpgradesDatabaseLoad LoadUpgradesDatabase(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);
// The same checks on an authored file; `file` names it in messages.
UpgradesDatabaseLoad BuildUpgradesDatabase(const std::string& file, UpgradesFile authored);

}  // namespace Lumora
