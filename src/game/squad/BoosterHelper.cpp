/*
 * Maps an operation to its arithmetic, its inverse and its symbol through switches without a
 * default, so a value outside the enumerators falls to the return after the switch.
 */
#include "game/squad/BoosterHelper.h"

namespace Lumora {

float BoosterHelper::ApplyBoosterToValue(OperationType operation, float value, float boosterValue) {
    switch (operation) {
        case OperationType::Plus: return value + boosterValue;
        case OperationType::Minus: return value - boosterValue;
        case OperationType::Multiply: return value * boosterValue;
        case OperationType::Divide: return value / boosterValue;
    }
    return value;
}

// The reverted operation with the same operand undoes the first, up to float rounding: 10 Multiply
// 4 is 40, and 40 Divide 4 is 10. Multiply by 0 cannot be undone.
OperationType BoosterHelper::RevertOperation(OperationType operation) {
    switch (operation) {
        case OperationType::Plus: return OperationType::Minus;
        case OperationType::Minus: return OperationType::Plus;
        case OperationType::Multiply: return OperationType::Divide;
        case OperationType::Divide: return OperationType::Multiply;
    }
    return operation;
}

std::string BoosterHelper::GetSymbol(OperationType operation) {
    switch (operation) {
        case OperationType::Plus: return "+";
        case OperationType::Minus: return "-";
        case OperationType::Multiply: return "X";
        case OperationType::Divide: return "/";
    }
    return {};
}

}  // namespace Lumora
