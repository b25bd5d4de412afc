/*
 * Counts, for each kind of content the database offers, how many of its levels use it.
 * ContentCoverage first lists the offered kinds with a count of zero, then asks KindsOf for the
 * set of kinds in each level and raises the matching entries. The two sides meet only through
 * equal group and kind strings, so a group name must be spelled the same in both. A kind that a
 * level uses but the database does not offer is left out of the result.
 */
#include "Coverage.h"

#include "game/records/LevelEnums.h"
#include "game/records/LevelsDatabase.h"
#include "game/records/MovementModeType.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace Lumora {
namespace {

// The kinds one level uses, group by group.
using KindSet = std::set<std::pair<std::string, std::string>>;

// Scans the table in order and returns the first name with a matching value, so a value listed
// under two names is reported under the earlier one.
template <class E, size_t N>
std::string NameOf(E value, const std::pair<std::string_view, E> (&names)[N]) {
    for (const auto& [name, entry] : names) {
        if (entry == value) return std::string(name);
    }
    // A value outside the table still gets a kind, which raises a count only if "?" was offered in
    // the same group.
    return "?";
}

// Works for any list whose records have GetId. The set folds repeated ids, so ten obstacles with
// one id leave a single pair.
template <class Records>
void AddIds(KindSet& used, const Records& records) {
    for (const auto& record : records) used.emplace("element", record.GetId());
}

KindSet KindsOf(const LevelData& level, const std::string& bonusStage, const LevelsDatabase& database) {
    KindSet used;
    AddIds(used, level.GetGatesData());
    AddIds(used, level.GetBoostersData());
    AddIds(used, level.GetObstaclesData());
    AddIds(used, level.GetEnemiesData());
    AddIds(used, level.GetFinishLevelData());
    AddIds(used, level.GetRoadsData());
    AddIds(used, level.GetEnvironmentLevelData());
    // Adds nothing for an empty id or for one the database has no record of. The flag decides
    // whether the id is looked up among the characters or the guns.
    auto explicitKind = [&](bool character, const std::string& id) {
        if (id.empty()) return;
        if (character && database.GetCharacterData(id)) used.emplace("character", id);
        if (!character && database.GetGunData(id)) used.emplace("gun", id);
    };
    for (const GateLevelData& gate : level.GetGatesData()) {
        used.emplace("gate", NameOf(gate.GetGateType(), kGateTypeNames));
        // The explicit id counts as a use only for the two types that give something. An id on a
        // gate of another type is ignored.
        if (gate.GetGateType() == GateType::GiveCharacter) explicitKind(true, gate.GetExplicitId());
        if (gate.GetGateType() == GateType::GiveWeapon) explicitKind(false, gate.GetExplicitId());
    }
    for (const BoosterLevelData& booster : level.GetBoostersData()) {
        used.emplace("booster", NameOf(booster.GetBoosterType(), kBoosterTypeNames));
        if (booster.GetBoosterType() == BoosterType::GiveCharacter) explicitKind(true, booster.GetExplicitId());
        if (booster.GetBoosterType() == BoosterType::GiveWeapon) explicitKind(false, booster.GetExplicitId());
    }
    for (const EnemyLevelData& enemy : level.GetEnemiesData()) explicitKind(false, enemy.GetGunId());
    used.emplace("movement", NameOf(level.GetMovementMode(), kMovementModeTypeNames));
    used.emplace("squad", NameOf(level.GetCharacterType(), kCharacterTypeNames));
    // The squad's own character (the default of its type) and its gun.
    for (const CharacterData& character : database.GetCharactersData()) {
        // Both tests are needed: a default character of another type does not belong to this
        // squad. If several defaults share the type, all of them count.
        if (character.GetCharacterType() == level.GetCharacterType() && character.IsDefault()) {
            used.emplace("character", character.GetId());
        }
    }
    for (const GunData& gun : database.GetGunsData()) {
        // Guns are not matched to the squad's type, so a default gun counts as used by every
        // level.
        if (gun.IsDefault()) used.emplace("gun", gun.GetId());
    }
    if (!bonusStage.empty()) used.emplace("bonus stage", bonusStage);
    return used;
}

}  // namespace

std::vector<CoverageEntry> ContentCoverage(const LevelsDatabase& database) {
    std::vector<CoverageEntry> entries;
    // The search drops duplicates and keeps the order of first offer, which is the order of the
    // returned rows. All element lists share one group, so an id found in two of them gives one
    // entry.
    auto offer = [&entries](const char* group, const std::string& kind) {
        for (const CoverageEntry& entry : entries) {
            if (entry.group == group && entry.kind == kind) return;
        }
        entries.push_back({group, kind, 0});
    };
    for (const auto& record : database.GetGatesData()) offer("element", record.GetId());
    for (const auto& record : database.GetBoostersData()) offer("element", record.GetId());
    for (const auto& record : database.GetObstaclesData()) offer("element", record.GetId());
    for (const auto& record : database.GetEnemiesData()) offer("element", record.GetId());
    for (const auto& record : database.GetFinishData()) offer("element", record.GetId());
    for (const auto& record : database.GetRoadsData()) offer("element", record.GetId());
    for (const auto& record : database.GetEnvironmentData()) offer("element", record.GetId());
    for (const auto& [name, type] : kGateTypeNames) offer("gate", std::string(name));
    for (const auto& [name, type] : kBoosterTypeNames) offer("booster", std::string(name));
    for (const auto& [name, type] : kMovementModeTypeNames) offer("movement", std::string(name));
    for (const auto& [name, type] : kCharacterTypeNames) offer("squad", std::string(name));
    for (const auto& record : database.GetBonusStages()) offer("bonus stage", record.GetTemplateObject().GetName());
    for (const auto& record : database.GetCharactersData()) offer("character", record.GetId());
    for (const auto& record : database.GetGunsData()) offer("gun", record.GetId());

    const std::vector<BonusStageData>& stages = database.GetBonusStages();
    const std::vector<LevelData>& levels = database.GetLevels();
    for (size_t index = 0; index < levels.size(); ++index) {
        const LevelData& level = levels[index];
        std::string stage = level.GetOverrideBonusStage().GetName();
        // With 3 stages, the level at index 4 and no override gets stages[4 % 3], which is
        // stages[1]. The index also counts levels that have an override, so these still use up a
        // turn. The emptiness test keeps the modulo from dividing by zero.
        if (stage.empty() && !stages.empty()) stage = stages[index % stages.size()].GetTemplateObject().GetName();
        // KindsOf returns a set and the entries are unique, so a level adds at most 1 to an entry:
        // five gates of one type still count as one level.
        for (const auto& [group, kind] : KindsOf(level, stage, database)) {
            for (CoverageEntry& entry : entries) {
                if (entry.group == group && entry.kind == kind) ++entry.levels;
            }
        }
    }
    return entries;
}

}  // namespace Lumora
