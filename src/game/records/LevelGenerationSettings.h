#pragma once

#include "core/types/FloatToggle.h"
#include "game/economy/CurrencyType.h"
#include "game/records/DropableItemType.h"
#include "game/records/OperationType.h"
#include "game/records/WeightedList.h"
#include "platform/content/ContentError.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// Inclusive ranges of the generator's settings.
struct DuoInt {
    int32_t firstValue = 0;
    int32_t secondValue = 0;

    // Uniform in [firstValue, secondValue], whichever way round they are given.
    int32_t Pick(Random& random) const;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("firstValue", &DuoInt::firstValue).Field("secondValue", &DuoInt::secondValue);
    }
};

struct DuoFloat {
    float firstValue = 0.0f;
    float secondValue = 0.0f;

    float Pick(Random& random) const;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("firstValue", &DuoFloat::firstValue).Field("secondValue", &DuoFloat::secondValue);
    }
};

// Where a line's single element stands across the road.
enum class EditorSingleItemPerLinePositionType : int32_t {
    Random = 0,
    Center = 1,
    Inside2Lines = 2,  // on one of the two lanes of a two-element line
    Inside3Lines = 3,  // on one of the three lanes of a three-element line
};

inline constexpr std::pair<std::string_view, EditorSingleItemPerLinePositionType> kEditorSingleItemPerLinePositionTypeNames[] = {
    {"Random", EditorSingleItemPerLinePositionType::Random},
    {"Center", EditorSingleItemPerLinePositionType::Center},
    {"Inside2Lines", EditorSingleItemPerLinePositionType::Inside2Lines},
    {"Inside3Lines", EditorSingleItemPerLinePositionType::Inside3Lines},
};

// A character or gun gate or booster: which one, and for characters how many.
struct ExplicitGateAndBoosterSettings {
    std::string explicitID;
    int32_t explicitAmount = 1;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("explicitID", &ExplicitGateAndBoosterSettings::explicitID)
            .Field("explicitAmount", &ExplicitGateAndBoosterSettings::explicitAmount);
    }
};

struct GateGenerationSettings {
    OperationType operationType = OperationType::Plus;
    DuoFloat valueRange;
    int32_t decimalPlacesAfterRounding = 0;
    bool updateOnHit = false;
    float step = 0.0f;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("operationType", &GateGenerationSettings::operationType)
            .Field("valueRange", &GateGenerationSettings::valueRange)
            .Field("decimalPlacesAfterRounding", &GateGenerationSettings::decimalPlacesAfterRounding)
            .Field("updateOnHit", &GateGenerationSettings::updateOnHit)
            .Field("step", &GateGenerationSettings::step);
    }
};

struct BoosterGenerationSettings {
    OperationType operationType = OperationType::Plus;
    DuoFloat valueRange;
    int32_t decimalPlacesAfterRounding = 0;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("operationType", &BoosterGenerationSettings::operationType)
            .Field("valueRange", &BoosterGenerationSettings::valueRange)
            .Field("decimalPlacesAfterRounding", &BoosterGenerationSettings::decimalPlacesAfterRounding);
    }
};

// What a destroyed element throws out: a kind, a currency, how many items and what each is worth.
struct DropSettings {
    DropableItemType dropType = DropableItemType::None;
    CurrencyType dropCurrencyType = CurrencyType::Money;
    DuoInt dropItemsCount{1, 1};
    DuoInt dropItemValue{1, 1};

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("dropType", &DropSettings::dropType)
            .Field("dropCurrencyType", &DropSettings::dropCurrencyType)
            .Field("dropItemsCount", &DropSettings::dropItemsCount)
            .Field("dropItemValue", &DropSettings::dropItemValue);
    }
};

// The drop picks the enemy and obstacle settings share. The pick list refers to the authored
// list in place, so it is dropped on copy (a copy would point into the original) and built
// again by InitDropWeightedList.
class DropPicker {
public:
    DropPicker() = default;
    DropPicker(const DropPicker&) {}
    DropPicker& operator=(const DropPicker&) {
        list_.reset();
        return *this;
    }

    void Init(std::vector<WeightedItem<DropSettings>>& settings) { list_.emplace(settings); }
    const WeightedList<DropSettings>* Get() const { return list_ ? &*list_ : nullptr; }

private:
    std::optional<WeightedList<DropSettings>> list_;
};

struct EnemyGenerationSettings {
    std::string enemyId;
    DuoInt health;
    DuoInt damage;
    DuoFloat fireRate;
    std::string gunId;
    std::vector<WeightedItem<DropSettings>> dropSettings;

    void InitDropWeightedList() { dropWeightedList_.Init(dropSettings); }
    // A weighted pick once the pick list is built (nothing, with an error, when it is empty);
    // a default, empty drop before.
    std::optional<DropSettings> GetRandomDropSettings(Random& random) const;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("enemyId", &EnemyGenerationSettings::enemyId)
            .Field("health", &EnemyGenerationSettings::health)
            .Field("damage", &EnemyGenerationSettings::damage)
            .Field("fireRate", &EnemyGenerationSettings::fireRate)
            .Field("gunId", &EnemyGenerationSettings::gunId)
            .Field("dropSettings", &EnemyGenerationSettings::dropSettings);
    }

private:
    DropPicker dropWeightedList_;
};

struct ObstacleGenerationSettings {
    std::string obstacleId;
    DuoInt obstacleHealth;
    float doubleObstacleChance = 0.0f;
    float chanceToSpawnBoosterOnTop = 0.0f;
    std::vector<WeightedItem<DropSettings>> dropSettings;

    void InitDropWeightedList() { dropWeightedList_.Init(dropSettings); }
    // A weighted pick when the pick list is built and there is something to pick; otherwise a
    // default drop, which drops nothing.
    DropSettings GetRandomDropSettings(Random& random) const;

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("obstacleId", &ObstacleGenerationSettings::obstacleId)
            .Field("obstacleHealth", &ObstacleGenerationSettings::obstacleHealth)
            .Field("doubleObstacleChance", &ObstacleGenerationSettings::doubleObstacleChance)
            .Field("chanceToSpawnBoosterOnTop", &ObstacleGenerationSettings::chanceToSpawnBoosterOnTop)
            .Field("dropSettings", &ObstacleGenerationSettings::dropSettings);
    }

private:
    DropPicker dropWeightedList_;
};

// The authored parameters of the level generator of the authoring tools: how many lines a
// level has, how often each kind of content shows up and the ranges its values come from.
struct LevelGeneratorDatabase {
    int32_t linesAmount = 0;
    FloatToggle overrideLineOffset;
    float singleElementPerLineChance = 0.0f;
    EditorSingleItemPerLinePositionType singleItemSpawnPositionType = EditorSingleItemPerLinePositionType::Random;
    float twoElementsPerLineChance = 0.0f;
    float thereElementsPerLineChance = 0.0f;

    float gatesChance = 0.0f;
    float characterGateChance = 0.0f;
    std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> characterGateOptions;
    float weaponGateChance = 0.0f;
    std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> weaponGateOptions;
    float healthGateChance = 0.0f;
    std::vector<WeightedItem<GateGenerationSettings>> healthGateSettings;
    float damageGateChance = 0.0f;
    std::vector<WeightedItem<GateGenerationSettings>> damageGateSettings;
    float fireRateGateChance = 0.0f;
    std::vector<WeightedItem<GateGenerationSettings>> fireRateGateSettings;
    float rangeGateChance = 0.0f;
    std::vector<WeightedItem<GateGenerationSettings>> rangeGateSettings;
    float moneyGateChance = 0.0f;
    std::vector<WeightedItem<GateGenerationSettings>> moneyGateSettings;

    float boostersChance = 0.0f;
    float characterBoosterChance = 0.0f;
    std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> characterBoosterOptions;
    float weaponBoosterChance = 0.0f;
    std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> weaponBoosterOptions;
    float healthBoosterChance = 0.0f;
    std::vector<WeightedItem<BoosterGenerationSettings>> healthBoosterSettings;
    float damageBoosterChance = 0.0f;
    std::vector<WeightedItem<BoosterGenerationSettings>> damageBoosterSettings;
    float fireRateBoosterChance = 0.0f;
    std::vector<WeightedItem<BoosterGenerationSettings>> fireRateBoosterSettings;
    float rangeBoosterChance = 0.0f;
    std::vector<WeightedItem<BoosterGenerationSettings>> rangeBoosterSettings;

    float obstaclesChance = 0.0f;
    std::vector<WeightedItem<ObstacleGenerationSettings>> obstacleGenerationSettings;
    float enemiesChance = 0.0f;
    std::vector<WeightedItem<EnemyGenerationSettings>> enemyGenerationSettings;

    std::string roadType;
    std::string environmentType;

    bool NoSingleElementsPerLile() const { return singleElementPerLineChance == 0.0f; }

    // Builds the drop pick lists of every obstacle and enemy setting (after loading or copying).
    void InitDropWeightedLists();

    static void Describe(FieldBuilder<LevelGeneratorDatabase>& fields);
};

// Reads a settings file; every problem is logged as "<file>: <JSON pointer>: <what is wrong>"
// and the result is nothing when there was any.
std::optional<LevelGeneratorDatabase> LoadLevelGeneratorDatabase(const std::filesystem::path& file,
                                                                 std::vector<ContentError>& errors);

}  // namespace Lumora
