#pragma once

#include "core/types/SimpleCallback.h"
#include "game/squad/ITargetable.h"

namespace Lumora {

class CharacterBehavior;

// An obstacle as the squad meets it (the obstacles themselves are track elements, a module
// above): a squad member running into one trades health with it, and one that breaks raises
// OnObstacleDestroyed, so that target detectors forget it at once and the boosters standing on
// it are released.
class IObstacle : public ITargetable {
public:
    using ObstacleCallback = MulticastCallback<IObstacle&>;
    // Raised once per destruction, for every obstacle of the current engine.
    static ObstacleCallback& OnObstacleDestroyed();

    // What it deals to a squad member on contact: its remaining health.
    virtual float GetHealth() const = 0;
    using ITargetable::GetHit;
    // The hit of a squad member running into it (not a shot); `character` (may be null) collects
    // the drops if this hit breaks it.
    virtual void GetHit(float damage, const Vec3& hitPoint, CharacterBehavior* character) = 0;
    // Breaks it outright on behalf of a squad member, who collects its drops.
    virtual void Destroy(CharacterBehavior* character) = 0;
};

}  // namespace Lumora
