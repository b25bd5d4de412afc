#pragma once

#include "game/track/BoosterBehavior.h"

namespace Lumora {

// A booster that gives a character or a gun (the record's explicit id).
//
// Minimal for now: everything is in the base.
class ExplicitBoosterBehavior : public BoosterBehavior {
public:
    static void Describe(FieldBuilder<ExplicitBoosterBehavior>& fields) { DescribeBase(fields); }
};

}  // namespace Lumora
