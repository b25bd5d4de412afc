#pragma once

#include "game/records/DropData.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Lumora {

class AnimationCurve;
class CharacterBehavior;
class GameObject;

// A dropped object: thrown, landed, then collected by a squad member.
class IDropableItem {
public:
    virtual ~IDropableItem() = default;

    virtual bool IsRewarded() const = 0;
    virtual void SetIsRewarded(bool rewarded) = 0;
    virtual bool IsPicked() const = 0;
    virtual GameObject& GetObject() const = 0;
    virtual const DropData& GetDropData() const = 0;
    virtual int32_t GetDropAmount() const = 0;
    virtual DropableItemType GetDropType() const = 0;

    virtual void Initialise(const DropData& dropData, float availableToPickDelay, bool ignoreCollector) = 0;
    // Collects the item once: with moveToPlayer it flies into `character` and then pays;
    // otherwise it only vanishes. A null character pays without the character's own effects.
    virtual void Pick(CharacterBehavior* character, bool moveToPlayer) = 0;
    // Tosses the item from where it stands to `position`: x and z along the horizontal curve, y
    // along the vertical one, over `time` seconds.
    virtual void Throw(const Vec3& position, const AnimationCurve& movementHorizontalCurve,
                       const AnimationCurve& movementVerticalCurve, float time) = 0;
    // Makes the item collectable where it stands, without a throw.
    virtual void Drop() = 0;
    virtual bool IsPickable(const CharacterBehavior* character) const = 0;
};

}  // namespace Lumora
