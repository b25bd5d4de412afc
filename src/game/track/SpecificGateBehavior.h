#pragma once

#include "game/track/GateBehavior.h"

namespace Lumora {

// A gate that hands the squad a gun or characters (the record's explicit id).
//
// Minimal for now: everything is in the base.
class SpecificGateBehavior : public GateBehavior {
public:
    static void Describe(FieldBuilder<SpecificGateBehavior>& fields) { DescribeBase(fields); }
};

}  // namespace Lumora
