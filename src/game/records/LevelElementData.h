#pragma once

#include "game/economy/CurrencyType.h"
#include "game/records/DropableItemType.h"
#include "game/records/LevelEnums.h"
#include "game/records/OperationType.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;

// Base of every element record of a level: which catalogue record to take (id) and where to
// put it (world position). Records are read-only values once loaded. Each record describes its
// authored fields (Describe), by the names the level files use, for the levels' loader.
class AbstractLevelData {
public:
    virtual ~AbstractLevelData() = default;

    const std::string& GetId() const { return id_; }
    const Vec3& GetPosition() const { return position_; }

protected:
    AbstractLevelData() = default;
    AbstractLevelData(const AbstractLevelData&) = default;
    AbstractLevelData& operator=(const AbstractLevelData&) = default;

    // The fields every element record has, for the derived records' Describe.
    template <class Record>
    static void DescribeBase(FieldBuilder<Record>& fields);

    std::string id_;
    Vec3 position_;
};

// Base of the records of destructible elements, which throw out drops when destroyed.
class AbstractLevelDataWithDrop : public AbstractLevelData {
public:
    DropableItemType GetDropType() const { return dropType_; }
    CurrencyType GetDropCurrencyType() const { return dropCurrencyType_; }
    int32_t GetDropItemsCount() const { return dropItemsCount_; }
    float GetDropItemValue() const { return dropItemValue_; }
    bool IsMoneyType() const { return dropType_ == DropableItemType::Money; }

protected:
    AbstractLevelDataWithDrop() = default;

    // The element fields and the drop fields.
    template <class Record>
    static void DescribeBase(FieldBuilder<Record>& fields);

    DropableItemType dropType_ = DropableItemType::Money;
    CurrencyType dropCurrencyType_ = CurrencyType::Money;
    int32_t dropItemsCount_ = 1;
    float dropItemValue_ = 0.0f;
};

class GateLevelData final : public AbstractLevelData {
public:
    static void Describe(FieldBuilder<GateLevelData>& fields);

    GateType GetGateType() const { return gateType_; }
    OperationType GetOperationType() const { return operationType_; }
    float GetNumericalValue() const { return numericalValue_; }
    bool GetUpdateOnHit() const { return updateOnHit_; }
    float GetStep() const { return step; }
    const std::string& GetExplicitId() const { return explicitId_; }
    int32_t GetCharactersAmount() const { return charactersAmount_; }

    float step = 0.0f;  // public in the record: editors tune it in place

private:
    GateType gateType_ = GateType::GiveCharacter;
    OperationType operationType_ = OperationType::Plus;
    float numericalValue_ = 0.0f;
    bool updateOnHit_ = false;
    std::string explicitId_;
    int32_t charactersAmount_ = 0;
};

class BoosterLevelData final : public AbstractLevelData {
public:
    static void Describe(FieldBuilder<BoosterLevelData>& fields);

    BoosterType GetBoosterType() const { return boosterType_; }
    OperationType GetOperationType() const { return operationType_; }
    float GetNumericalValue() const { return numericalValue_; }
    const std::string& GetExplicitId() const { return explicitId_; }
    int32_t GetCharactersAmount() const { return charactersAmount_; }

private:
    BoosterType boosterType_ = BoosterType::GiveCharacter;
    OperationType operationType_ = OperationType::Plus;
    float numericalValue_ = 0.0f;
    std::string explicitId_;
    int32_t charactersAmount_ = 0;
};

class ObstacleLevelData final : public AbstractLevelDataWithDrop {
public:
    static void Describe(FieldBuilder<ObstacleLevelData>& fields);

    int32_t GetHealth() const { return health; }
    float GetBoosterHeight() const { return boosterHeight_; }

    // For an obstacle placed directly in a scene, which builds its record in memory.
    void SetHealth(int32_t value) { health = value; }
    void SetBoosterHeight(float value) { boosterHeight_ = value; }
    void SetPosition(const Vec3& value) { position_ = value; }
    void SetDropType(DropableItemType value) { dropType_ = value; }
    void SetDropCurrency(CurrencyType value) { dropCurrencyType_ = value; }
    void SetDropItemValue(float value) { dropItemValue_ = value; }

    int32_t health = 0;

private:
    float boosterHeight_ = 0.0f;
};

class EnemyLevelData final : public AbstractLevelDataWithDrop {
public:
    static void Describe(FieldBuilder<EnemyLevelData>& fields);

    // The gun id that means "this enemy carries no gun".
    static constexpr const char* kNoGunId = "none";

    float GetHealth() const { return health; }
    float GetDamage() const { return damage_; }
    float GetFireRate() const { return fireRate_; }
    const std::string& GetGunId() const { return gunId_; }

    float health = 0.0f;

private:
    float damage_ = 0.0f;
    float fireRate_ = 0.0f;
    std::string gunId_;
};

// Road pieces are placed only.
class RoadLevelData final : public AbstractLevelData {
public:
    static void Describe(FieldBuilder<RoadLevelData>& fields);
};

class EnvironmentLevelData final : public AbstractLevelData {
public:
    static void Describe(FieldBuilder<EnvironmentLevelData>& fields);
};

class FinishLevelData final : public AbstractLevelData {
public:
    static void Describe(FieldBuilder<FinishLevelData>& fields);
};

}  // namespace Lumora
