#pragma once

#include "platform/math/Vec3.h"

namespace Lumora {

// Something the squad can shoot: enemies, gates and obstacles. A squad bullet that touches it
// calls GetHit and vanishes; the squad's target detector fires while one is in front of it.
//
// `damage` is the bullet's (or a ramming character's health), `hitPoint` the world position of
// the hit, `gunModifier` the firing gun's damageMultiplier (1 for a ramming character).
class ITargetable {
public:
    virtual ~ITargetable() = default;
    virtual void GetHit(float damage, const Vec3& hitPoint, float gunModifier) = 0;
};

}  // namespace Lumora
