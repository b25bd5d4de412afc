#pragma once

#include "game/records/OperationType.h"

#include <string>

namespace Lumora {

// The one stat arithmetic every gate, booster and upgrade goes through. An operation value
// outside the four known ones leaves the value unchanged and has no symbol.
class BoosterHelper {
public:
    // value + boosterValue, value - boosterValue, value * boosterValue or value / boosterValue, in
    // 32-bit floats. A division by 0 gives the float result (an infinity or NaN); numerical gates
    // never divide by less than 1 and boosters' operands are authored.
    static float ApplyBoosterToValue(OperationType operation, float value, float boosterValue);
    // Plus <-> Minus, Multiply <-> Divide; anything else comes back unchanged.
    static OperationType RevertOperation(OperationType operation);
    // "+", "-", "X" (a capital letter) or "/"; empty for an unknown operation.
    static std::string GetSymbol(OperationType operation);
};

}  // namespace Lumora
