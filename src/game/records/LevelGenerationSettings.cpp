/*
 * Loads the level generator's settings from a file and draws random numbers and drops from them.
 * LoadLevelGeneratorDatabase sets up a registry of its own, reads the file through the field table
 * in Describe and, when no problem came up, builds the drop pick lists. Those lists refer to the
 * dropSettings vectors in place, so they have to be built after reading and again after a copy.
 * Until then GetRandomDropSettings answers with a default drop.
 */
#include "game/records/LevelGenerationSettings.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordReader.h"
#include "platform/content/TemplateLibrary.h"

#include <algorithm>

namespace Lumora {

// The ends are sorted first, so authored order does not matter. Range leaves out its upper bound
// for integers, hence the + 1: values 5 and 2 become Range(2, 6), which yields 2 to 5. The larger
// value has to be below the int32_t maximum for the + 1 to fit.
int32_t DuoInt::Pick(Random& random) const {
    const int32_t low = std::min(firstValue, secondValue);
    const int32_t high = std::max(firstValue, secondValue);
    return random.Range(low, high + 1);
}

// Sorts the ends like DuoInt::Pick but adds nothing to the upper one, since + 1 would widen a
// fractional range: 1.5 and 0.5 become Range(0.5, 1.5).
float DuoFloat::Pick(Random& random) const {
    return random.Range(std::min(firstValue, secondValue), std::max(firstValue, secondValue));
}

// Keeps two cases apart: a pick list that was not built gives a default drop of type None, while a
// built list that yields no item gives nullopt. Callers have to check the optional before using
// it. The drop is returned by value, so it does not depend on the settings staying alive.
std::optional<DropSettings> EnemyGenerationSettings::GetRandomDropSettings(Random& random) const {
    const WeightedList<DropSettings>* list = dropWeightedList_.Get();
    if (!list) return DropSettings{};
    const DropSettings* pick = list->GetRandomItem(random);
    if (!pick) return std::nullopt;
    return *pick;
}

// Unlike the enemy version this has no empty result. The pick is dereferenced at once, so an empty
// dropSettings is caught beforehand and answered with the default drop, the same as a list not
// built yet.
DropSettings ObstacleGenerationSettings::GetRandomDropSettings(Random& random) const {
    const WeightedList<DropSettings>* list = dropWeightedList_.Get();
    if (!list || dropSettings.empty()) return DropSettings{};
    return *list->GetRandomItem(random);
}

// Both loops go by reference, because a list built in a copied entry would not reach the stored
// one. Run it once the two vectors have their final size: when a vector grows and relocates its
// entries, DropPicker's copy constructor leaves their lists unset. Running it again simply
// replaces the lists.
void LevelGeneratorDatabase::InitDropWeightedLists() {
    for (WeightedItem<ObstacleGenerationSettings>& entry : obstacleGenerationSettings) entry.item.InitDropWeightedList();
    for (WeightedItem<EnemyGenerationSettings>& entry : enemyGenerationSettings) entry.item.InitDropWeightedList();
}

// Ties each key of the settings file to its member. The strings are the authored spelling,
// "thereElementsPerLineChance" included, so changing one means changing the settings files with
// it.
void LevelGeneratorDatabase::Describe(FieldBuilder<LevelGeneratorDatabase>& fields) {
    using G = LevelGeneratorDatabase;
    fields.Field("linesAmount", &G::linesAmount)
        .Field("overrideLineOffset", &G::overrideLineOffset)
        .Field("singleElementPerLineChance", &G::singleElementPerLineChance)
        .Field("singleItemSpawnPositionType", &G::singleItemSpawnPositionType)
        .Field("twoElementsPerLineChance", &G::twoElementsPerLineChance)
        .Field("thereElementsPerLineChance", &G::thereElementsPerLineChance)
        .Field("gatesChance", &G::gatesChance)
        .Field("characterGateChance", &G::characterGateChance)
        .Field("characterGateOptions", &G::characterGateOptions)
        .Field("weaponGateChance", &G::weaponGateChance)
        .Field("weaponGateOptions", &G::weaponGateOptions)
        .Field("healthGateChance", &G::healthGateChance)
        .Field("healthGateSettings", &G::healthGateSettings)
        .Field("damageGateChance", &G::damageGateChance)
        .Field("damageGateSettings", &G::damageGateSettings)
        .Field("fireRateGateChance", &G::fireRateGateChance)
        .Field("fireRateGateSettings", &G::fireRateGateSettings)
        .Field("rangeGateChance", &G::rangeGateChance)
        .Field("rangeGateSettings", &G::rangeGateSettings)
        .Field("moneyGateChance", &G::moneyGateChance)
        .Field("moneyGateSettings", &G::moneyGateSettings)
        .Field("boostersChance", &G::boostersChance)
        .Field("characterBoosterChance", &G::characterBoosterChance)
        .Field("characterBoosterOptions", &G::characterBoosterOptions)
        .Field("weaponBoosterChance", &G::weaponBoosterChance)
        .Field("weaponBoosterOptions", &G::weaponBoosterOptions)
        .Field("healthBoosterChance", &G::healthBoosterChance)
        .Field("healthBoosterSettings", &G::healthBoosterSettings)
        .Field("damageBoosterChance", &G::damageBoosterChance)
        .Field("damageBoosterSettings", &G::damageBoosterSettings)
        .Field("fireRateBoosterChance", &G::fireRateBoosterChance)
        .Field("fireRateBoosterSettings", &G::fireRateBoosterSettings)
        .Field("rangeBoosterChance", &G::rangeBoosterChance)
        .Field("rangeBoosterSettings", &G::rangeBoosterSettings)
        .Field("obstaclesChance", &G::obstaclesChance)
        .Field("obstacleGenerationSettings", &G::obstacleGenerationSettings)
        .Field("enemiesChance", &G::enemiesChance)
        .Field("enemyGenerationSettings", &G::enemyGenerationSettings)
        .Field("roadType", &G::roadType)
        .Field("environmentType", &G::environmentType);
}

std::optional<LevelGeneratorDatabase> LoadLevelGeneratorDatabase(const std::filesystem::path& file,
                                                                 std::vector<ContentError>& errors) {
    ComponentRegistry records;
    // Registered from the inside out: enums, then small value structs, then the settings that hold
    // them, each followed by its weighted form, and the whole database last. A new enum or struct
    // used by a setting belongs in this list too.
    records.RegisterEnum(kOperationTypeNames);
    records.RegisterEnum(kDropableItemTypeNames);
    records.RegisterEnum(kCurrencyTypeNames);
    records.RegisterEnum(kEditorSingleItemPerLinePositionTypeNames);
    records.RegisterStruct<FloatToggle>("FloatToggle");
    records.RegisterStruct<DuoInt>("DuoInt");
    records.RegisterStruct<DuoFloat>("DuoFloat");
    records.RegisterStruct<DropSettings>("DropSettings");
    records.RegisterStruct<WeightedItem<DropSettings>>("WeightedDropSettings");
    records.RegisterStruct<ExplicitGateAndBoosterSettings>("ExplicitGateAndBoosterSettings");
    records.RegisterStruct<WeightedItem<ExplicitGateAndBoosterSettings>>("WeightedExplicitGateAndBoosterSettings");
    records.RegisterStruct<GateGenerationSettings>("GateGenerationSettings");
    records.RegisterStruct<WeightedItem<GateGenerationSettings>>("WeightedGateGenerationSettings");
    records.RegisterStruct<BoosterGenerationSettings>("BoosterGenerationSettings");
    records.RegisterStruct<WeightedItem<BoosterGenerationSettings>>("WeightedBoosterGenerationSettings");
    records.RegisterStruct<ObstacleGenerationSettings>("ObstacleGenerationSettings");
    records.RegisterStruct<WeightedItem<ObstacleGenerationSettings>>("WeightedObstacleGenerationSettings");
    records.RegisterStruct<EnemyGenerationSettings>("EnemyGenerationSettings");
    records.RegisterStruct<WeightedItem<EnemyGenerationSettings>>("WeightedEnemyGenerationSettings");
    records.RegisterStruct<LevelGeneratorDatabase>("LevelGeneratorDatabase");
    // The settings name no templates; an empty library resolves nothing.
    const TemplateLibrary noTemplates(records);
    const RecordReader reader(records, noTemplates);

    LevelGeneratorDatabase settings;
    // The caller's list may already hold errors from other files, so only growth counts. With 3
    // entries on arrival, 3 after reading is a success and 4 gives nullopt, even if ReadFile
    // itself returned true.
    const size_t before = errors.size();
    if (!reader.ReadFile(file, settings, &errors) || errors.size() != before) return std::nullopt;
    settings.InitDropWeightedLists();
    // The local is moved into the optional, which hands over the vectors' storage without
    // relocating their entries, so the pick lists just built still refer to the right
    // dropSettings.
    return settings;
}

}  // namespace Lumora
