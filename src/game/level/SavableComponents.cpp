/*
 * Binds the authored field names of the editor scene's placement components to their members, and
 * keeps an obstacle's health label in step with its value. Each Describe lists one type's fields;
 * placements start with the shared id through DescribeBase, and the two kinds that can drop items
 * add the drop fields through DescribeDrop. Because fields bind to the members themselves, filling
 * them runs no setter.
 */
#include "game/level/SavableComponents.h"

#include "game/track/ObstacleBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace Lumora {

// The position is not a described field; it is read from the object's transform on each call, so
// moving the object in the scene is enough to move the placement.
Vec3 AbstractSavable::GetPosition() const { return GetTransform().GetPosition(); }

// A template over the final record type, so that one definition serves each placement's own
// FieldBuilder. Its body is in this source file, so it can only be instantiated by the Describe
// methods here; a placement defined elsewhere would need it moved to the header.
template <class Record>
void AbstractSavable::DescribeBase(FieldBuilder<Record>& fields) {
    // id_ is protected, and C++ lets a derived class form a member pointer to it only through its
    // own type. Naming it here, inside the class that declares it, avoids that limit.
    fields.Field("id", &AbstractSavable::id_);
}

template <class Record>
void SavableWithDrop::DescribeDrop(FieldBuilder<Record>& fields) {
    // The count, value and currency are described whatever dropType is. With the default of None,
    // HaveDrop is false even though the count and value both start at 1.
    fields.Field("dropType", &SavableWithDrop::dropType_)
        .Field("dropCurrencyType", &SavableWithDrop::dropCurrencyType_)
        .Field("dropItemsCount", &SavableWithDrop::dropItemsCount_)
        .Field("dropItemValue", &SavableWithDrop::dropItemValue_);
}

void SavableGate::Describe(FieldBuilder<SavableGate>& fields) {
    DescribeBase(fields);
    fields.Field("gateType", &SavableGate::gateType_)
        .Field("operationType", &SavableGate::operationType_)
        .Field("numericalValue", &SavableGate::numericalValue_)
        .Field("updateOnHit", &SavableGate::updateOnHit_)
        .Field("step", &SavableGate::step_)
        .Field("weaponId", &SavableGate::weaponId_)
        .Field("characterId", &SavableGate::characterId_)
        .Field("charactersAmount", &SavableGate::charactersAmount_)
        .Field("isNumerical", &SavableGate::isNumerical_);
}

void SavableBooster::Describe(FieldBuilder<SavableBooster>& fields) {
    DescribeBase(fields);
    // The id fields are spelled characterID and weaponID here but characterId and weaponId on the
    // gate, so field data cannot be copied from one kind to the other unchanged.
    fields.Field("boosterType", &SavableBooster::boosterType_)
        .Field("operationType", &SavableBooster::operationType_)
        .Field("numericalValue", &SavableBooster::numericalValue_)
        .Field("characterID", &SavableBooster::characterID_)
        .Field("weaponID", &SavableBooster::weaponID_)
        .Field("charactersAmount", &SavableBooster::charactersAmount_)
        .Field("isNumerical", &SavableBooster::isNumerical_);
}

void SavableObstacle::Describe(FieldBuilder<SavableObstacle>& fields) {
    DescribeBase(fields);
    // This binds health_ directly, not SetHealth, so a described value reaches the label only once
    // UpdateHealthText is called.
    fields.Field("health", &SavableObstacle::health_).Field("boosterHeight", &SavableObstacle::boosterHeight_);
    DescribeDrop(fields);
}

void SavableObstacle::SetHealth(int32_t value) {
    // Stored first because UpdateHealthText reads health_. The new value stays even if the label
    // cannot be found, and no range is enforced, so zero and negatives are kept as given.
    health_ = value;
    UpdateHealthText();
}

void SavableObstacle::UpdateHealthText() {
    // The label belongs to the ObstacleBehavior on the same object, so the placement has to share
    // its object with one. Without it the error is logged and nothing else changes.
    ObstacleBehavior* obstacle = GetGameObject().GetComponent<ObstacleBehavior>();
    if (!obstacle) {
        Log::Error("ObstacleBehavior not found");
        return;
    }
    Text* label = obstacle->GetHealthText();
    if (!label) {
        Log::Error("Field is null");
        return;
    }
    // Health is a whole number, so 25 shows as "25" with no decimals.
    label->SetText(std::to_string(health_));
}

void SavableEnemy::Describe(FieldBuilder<SavableEnemy>& fields) {
    DescribeBase(fields);
    fields.Field("health", &SavableEnemy::health_)
        .Field("damage", &SavableEnemy::damage_)
        .Field("fireRate", &SavableEnemy::fireRate_)
        .Field("gunId", &SavableEnemy::gunId_);
    DescribeDrop(fields);
}

// Roads, scenery and finishes add nothing to the id; where they stand comes from the transform.
void SavableRoad::Describe(FieldBuilder<SavableRoad>& fields) { DescribeBase(fields); }
void SavableEnvironment::Describe(FieldBuilder<SavableEnvironment>& fields) { DescribeBase(fields); }
void SavableFinish::Describe(FieldBuilder<SavableFinish>& fields) { DescribeBase(fields); }

// Not an AbstractSavable, so there is no id to describe; the fields cover only how the marker is
// drawn.
void StartPointHandles::Describe(FieldBuilder<StartPointHandles>& fields) {
    fields.Field("diskColor", &StartPointHandles::diskColor)
        .Field("diskRadius", &StartPointHandles::diskRadius)
        .Field("textPositionOffset", &StartPointHandles::textPositionOffset)
        .Field("textColor", &StartPointHandles::textColor)
        .Field("displayText", &StartPointHandles::displayText)
        .Field("useTextVariable", &StartPointHandles::useTextVariable)
        .Field("text", &StartPointHandles::text)
        .Field("thickness", &StartPointHandles::thickness);
}

void SavableLevelSettings::Describe(FieldBuilder<SavableLevelSettings>& fields) {
    fields.Field("note", &SavableLevelSettings::note)
        .Field("movementMode", &SavableLevelSettings::movementMode)
        .Field("cameraDataId", &SavableLevelSettings::cameraDataId)
        .Field("rewardCurrency", &SavableLevelSettings::rewardCurrency)
        .Field("rewardAmount", &SavableLevelSettings::rewardAmount)
        .Field("characterType", &SavableLevelSettings::characterType)
        .Field("overrideBonusStage", &SavableLevelSettings::overrideBonusStage);
}

}  // namespace Lumora
