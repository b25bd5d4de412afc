#pragma once

#include "game/economy/CurrencyType.h"
#include "game/records/DropableItemType.h"
#include "game/records/LevelEnums.h"
#include "game/records/MovementModeType.h"
#include "game/records/OperationType.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;

// Placement components of the level editor scene: one object per track element, its parameters
// on one of these. The authoring tools turn them into a level file (lumora-tools
// level-from-scene) and back; in the running game they do nothing. The defaults are what a newly
// placed element starts with.
class AbstractSavable : public Component {
public:
    AbstractSavable() : Component(kNoTicks) {}

    const std::string& GetId() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    Vec3 GetPosition() const;

protected:
    template <class Record>
    static void DescribeBase(FieldBuilder<Record>& fields);

    std::string id_;
};

class SavableGate final : public AbstractSavable {
public:
    SavableGate() { needToUpdateVisuals = true; }
    static void Describe(FieldBuilder<SavableGate>& fields);

    GateType GetGateType() const { return gateType_; }
    void SetGateType(GateType value) { gateType_ = value; }
    OperationType GetOperationType() const { return operationType_; }
    void SetOperationType(OperationType value) { operationType_ = value, needToUpdateVisuals = true; }
    float GetNumericalValue() const { return numericalValue_; }
    void SetNumericalValue(float value) { numericalValue_ = value, needToUpdateVisuals = true; }
    bool GetUpdateOnHit() const { return updateOnHit_; }
    void SetUpdateOnHit(bool value) { updateOnHit_ = value, needToUpdateVisuals = true; }
    float GetStep() const { return step_; }
    void SetStep(float value) { step_ = value, needToUpdateVisuals = true; }
    // The gun of a gun gate, else the character; writing sets both.
    const std::string& GetExplicitId() const { return gateType_ == GateType::GiveWeapon ? weaponId_ : characterId_; }
    void SetExplicitId(const std::string& value) { weaponId_ = value, characterId_ = value, needToUpdateVisuals = true; }
    int32_t GetCharactersAmount() const { return charactersAmount_; }
    void SetCharactersAmount(int32_t value) { charactersAmount_ = value, needToUpdateVisuals = true; }
    bool GetIsNumerical() const { return isNumerical_; }
    void SetIsNumerical(bool value) { isNumerical_ = value; }
    bool IsCharacter() const { return gateType_ == GateType::GiveCharacter; }
    bool IsWeapon() const { return gateType_ == GateType::GiveWeapon; }

    // Previews are the editor's; the game draws none.
    void UpdateGateVisuals() {}
    void SetDefaultID() {}

    bool needToUpdateVisuals = false;

private:
    GateType gateType_ = GateType::GiveCharacter;
    OperationType operationType_ = OperationType::Plus;
    float numericalValue_ = 1.0f;
    bool updateOnHit_ = true;
    float step_ = 0.1f;
    std::string weaponId_ = "default_gun";
    std::string characterId_ = "default_character";
    int32_t charactersAmount_ = 1;
    bool isNumerical_ = false;
};

class SavableBooster final : public AbstractSavable {
public:
    SavableBooster() { needToUpdateVisuals = true; }
    static void Describe(FieldBuilder<SavableBooster>& fields);

    BoosterType GetBoosterType() const { return boosterType_; }
    void SetBoosterType(BoosterType value) { boosterType_ = value; }
    OperationType GetOperationType() const { return operationType_; }
    void SetOperationType(OperationType value) { operationType_ = value, needToUpdateVisuals = true; }
    float GetNumericalValue() const { return numericalValue_; }
    void SetNumericalValue(float value) { numericalValue_ = value, needToUpdateVisuals = true; }
    const std::string& GetCharacterID() const { return characterID_; }
    void SetCharacterID(const std::string& value) { characterID_ = value, needToUpdateVisuals = true; }
    const std::string& GetWeaponID() const { return weaponID_; }
    void SetWeaponID(const std::string& value) { weaponID_ = value, needToUpdateVisuals = true; }
    int32_t GetCharactersAmount() const { return charactersAmount_; }
    void SetCharactersAmount(int32_t value) { charactersAmount_ = value, needToUpdateVisuals = true; }
    bool GetIsNumerical() const { return isNumerical_; }
    void SetIsNumerical(bool value) { isNumerical_ = value; }
    bool IsCharacter() const { return boosterType_ == BoosterType::GiveCharacter; }
    bool IsWeapon() const { return boosterType_ == BoosterType::GiveWeapon; }
    // The id the level record takes: the gun of a gun booster, else the character.
    const std::string& GetExplicitId() const { return IsWeapon() ? weaponID_ : characterID_; }

    void UpdateBoosterVisuals() {}
    void SetDefaultID() {}

    bool needToUpdateVisuals = false;

private:
    BoosterType boosterType_ = BoosterType::GiveCharacter;
    OperationType operationType_ = OperationType::Plus;
    float numericalValue_ = 1.0f;
    std::string characterID_;
    std::string weaponID_;
    int32_t charactersAmount_ = 1;
    bool isNumerical_ = false;
};

// The drop fields the obstacle and enemy placements share.
class SavableWithDrop : public AbstractSavable {
public:
    DropableItemType GetDropType() const { return dropType_; }
    void SetDropType(DropableItemType value) { dropType_ = value; }
    CurrencyType GetDropCurrencyType() const { return dropCurrencyType_; }
    void SetDropCurrencyType(CurrencyType value) { dropCurrencyType_ = value; }
    int32_t GetDropItemsCount() const { return dropItemsCount_; }
    void SetDropItemsCount(int32_t value) { dropItemsCount_ = value; }
    float GetDropItemValue() const { return dropItemValue_; }
    void SetDropItemValue(float value) { dropItemValue_ = value; }

protected:
    template <class Record>
    static void DescribeDrop(FieldBuilder<Record>& fields);

    bool IsDropACurrency() const { return dropType_ == DropableItemType::Money; }
    bool HaveDrop() const { return dropType_ != DropableItemType::None; }

    DropableItemType dropType_ = DropableItemType::None;
    CurrencyType dropCurrencyType_ = CurrencyType::Money;
    int32_t dropItemsCount_ = 1;
    float dropItemValue_ = 1.0f;
};

class SavableObstacle final : public SavableWithDrop {
public:
    static void Describe(FieldBuilder<SavableObstacle>& fields);

    int32_t GetHealth() const { return health_; }
    // Stores the health and shows it on the obstacle's label.
    void SetHealth(int32_t value);
    float GetBoosterHeight() const { return boosterHeight_; }
    void SetBoosterHeight(float value) { boosterHeight_ = value; }
    void UpdateHealthText();

private:
    int32_t health_ = 1;
    float boosterHeight_ = 0.0f;
};

class SavableEnemy final : public SavableWithDrop {
public:
    static void Describe(FieldBuilder<SavableEnemy>& fields);

    float GetHealth() const { return health_; }
    void SetHealth(float value) { health_ = value; }
    float GetDamage() const { return damage_; }
    void SetDamage(float value) { damage_ = value; }
    float GetFireRate() const { return fireRate_; }
    void SetFireRate(float value) { fireRate_ = value; }
    const std::string& GetGunId() const { return gunId_; }
    void SetGunId(std::string value) { gunId_ = std::move(value); }

private:
    float health_ = 1.0f;
    float damage_ = 1.0f;
    float fireRate_ = 1.0f;
    std::string gunId_ = "default_gun";
};

class SavableRoad final : public AbstractSavable {
public:
    static void Describe(FieldBuilder<SavableRoad>& fields);
};

class SavableEnvironment final : public AbstractSavable {
public:
    static void Describe(FieldBuilder<SavableEnvironment>& fields);
};

class SavableFinish final : public AbstractSavable {
public:
    static void Describe(FieldBuilder<SavableFinish>& fields);
};

// Marks the squad's start point in the editor; its object's Z is the level's spawn Z.
class StartPointHandles final : public Component {
public:
    StartPointHandles() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<StartPointHandles>& fields);

    Color diskColor{1, 1, 1, 1};
    float diskRadius = 1.0f;
    Vec3 textPositionOffset;
    Color textColor{1, 1, 1, 1};
    bool displayText = false;
    bool useTextVariable = false;
    std::string text;
    float thickness = 1.0f;
};

// Marks the editor scene; its object also carries the level-wide settings of the level the
// scene describes (SavableLevelSettings).
class EditorSceneController final : public Component {
public:
    EditorSceneController() : Component(kNoTicks) {}
};

// The level-wide fields of the level an editor scene describes (the spawn Z is the start
// point's). Defaults are those of a new level.
class SavableLevelSettings final : public Component {
public:
    SavableLevelSettings() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<SavableLevelSettings>& fields);

    std::string note;
    MovementModeType movementMode = MovementModeType::Classic;
    std::string cameraDataId;
    CurrencyType rewardCurrency = CurrencyType::Money;
    int32_t rewardAmount = 20;
    CharacterType characterType = CharacterType::Humanoid;
    std::string overrideBonusStage;  // a template name; empty: the catalogue's choice
};

}  // namespace Lumora
