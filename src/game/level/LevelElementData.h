/*
 * Holds the plain records that say what stands where in a level, one type for each kind of
 * element. Two bases carry the shared parts: id and position for every record, drop fields for
 * obstacles and enemies. LevelsDatabaseLoader writes the hidden fields as a friend; friendship is
 * not inherited, so each class that adds fields names the loader again. The member initialisers
 * are the values a record has until something sets them.
 */
#pragma once

#include "game/economy/CurrencyType.h"
#include "game/level/LevelEnums.h"
#include "game/squad/OperationType.h"
#include "game/track/DropableItemType.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <string>

namespace Lumora {

class LevelsDatabaseLoader;

// Base of every element record of a level: which catalogue record to take (id) and where to
// put it (world position). Records are read-only values once loaded; the loader fills them.
class AbstractLevelData {
public:
    // Virtual, so that a record deleted through a base pointer is destroyed as its own type.
    virtual ~AbstractLevelData() = default;

    const std::string& GetId() const { return id_; }
    const Vec3& GetPosition() const { return position_; }

protected:
    // Protected, so this base is created and copied only as part of a derived record and a plain
    // copy of it cannot cut off the derived fields.
    AbstractLevelData() = default;
    AbstractLevelData(const AbstractLevelData&) = default;
    AbstractLevelData& operator=(const AbstractLevelData&) = default;

    std::string id_;
    Vec3 position_;

private:
    friend class LevelsDatabaseLoader;
};

// Base of the records of destructible elements, which throw out drops when destroyed.
class AbstractLevelDataWithDrop : public AbstractLevelData {
public:
    DropableItemType GetDropType() const { return dropType_; }
    CurrencyType GetDropCurrencyType() const { return dropCurrencyType_; }
    int32_t GetDropItemsCount() const { return dropItemsCount_; }
    float GetDropItemValue() const { return dropItemValue_; }
    // Tests the kind of item, not the currency, which is a separate field.
    bool IsMoneyType() const { return dropType_ == DropableItemType::Money; }

protected:
    AbstractLevelDataWithDrop() = default;

    // Until these are set, a record describes one money item with a value of 0.
    DropableItemType dropType_ = DropableItemType::Money;
    CurrencyType dropCurrencyType_ = CurrencyType::Money;
    int32_t dropItemsCount_ = 1;
    float dropItemValue_ = 0.0f;

private:
    friend class LevelsDatabaseLoader;
};

// Which fields matter depends on the gate type. The level generator writes explicitId and
// charactersAmount for GiveCharacter and GiveWeapon, and the operation, value, step and
// updateOnHit for the other types.
class GateLevelData final : public AbstractLevelData {
public:
    GateType GetGateType() const { return gateType_; }
    OperationType GetOperationType() const { return operationType_; }
    float GetNumericalValue() const { return numericalValue_; }
    bool GetUpdateOnHit() const { return updateOnHit_; }
    float GetStep() const { return step; }
    const std::string& GetExplicitId() const { return explicitId_; }
    int32_t GetCharactersAmount() const { return charactersAmount_; }

    float step = 0.0f;  // public in the record: editors tune it in place

private:
    friend class LevelsDatabaseLoader;
    GateType gateType_ = GateType::GiveCharacter;
    OperationType operationType_ = OperationType::Plus;
    float numericalValue_ = 0.0f;
    bool updateOnHit_ = false;
    std::string explicitId_;
    int32_t charactersAmount_ = 0;
};

// Split by type like a gate's record, but with no step and no update on hit.
class BoosterLevelData final : public AbstractLevelData {
public:
    BoosterType GetBoosterType() const { return boosterType_; }
    OperationType GetOperationType() const { return operationType_; }
    float GetNumericalValue() const { return numericalValue_; }
    const std::string& GetExplicitId() const { return explicitId_; }
    int32_t GetCharactersAmount() const { return charactersAmount_; }

private:
    friend class LevelsDatabaseLoader;
    BoosterType boosterType_ = BoosterType::GiveCharacter;
    OperationType operationType_ = OperationType::Plus;
    float numericalValue_ = 0.0f;
    std::string explicitId_;
    int32_t charactersAmount_ = 0;
};

// The setters cover neither the id nor the drop count, so a record built in memory keeps an empty
// id and a count of 1.
class ObstacleLevelData final : public AbstractLevelDataWithDrop {
public:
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
    friend class LevelsDatabaseLoader;
    float boosterHeight_ = 0.0f;
};

// Health is a float here but a whole number for obstacles. A new record's gun id is empty, which
// is a different string from kNoGunId.
class EnemyLevelData final : public AbstractLevelDataWithDrop {
public:
    // The gun id that means "this enemy carries no gun".
    static constexpr const char* kNoGunId = "none";

    float GetHealth() const { return health; }
    float GetDamage() const { return damage_; }
    float GetFireRate() const { return fireRate_; }
    const std::string& GetGunId() const { return gunId_; }

    float health = 0.0f;

private:
    friend class LevelsDatabaseLoader;
    float damage_ = 0.0f;
    float fireRate_ = 0.0f;
    std::string gunId_;
};

// Road pieces are placed only.
class RoadLevelData final : public AbstractLevelData {};

class EnvironmentLevelData final : public AbstractLevelData {};

class FinishLevelData final : public AbstractLevelData {};

}  // namespace Lumora
