#pragma once

#include "game/track/ExplicitBoosterBehavior.h"

namespace Lumora {

// A gun booster that also places the displayed gun by per-gun placement records.
//
// Minimal for now: everything is in the base.
class WeaponBoosterBehavior : public ExplicitBoosterBehavior {
public:
    static void Describe(FieldBuilder<WeaponBoosterBehavior>& fields) { DescribeBase(fields); }
};

}  // namespace Lumora
