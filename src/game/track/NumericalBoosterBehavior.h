#pragma once

#include "game/level/LevelElementData.h"
#include "game/squad/OperationType.h"
#include "game/track/BoosterBehavior.h"

namespace Lumora {

// A booster that changes a stat by an arithmetic operation.
//
// Minimal for now: it keeps the operation and value of its record.
class NumericalBoosterBehavior : public BoosterBehavior {
public:
    OperationType GetOperationType() const { return operationType_; }
    float GetValue() const { return value_; }

    static void Describe(FieldBuilder<NumericalBoosterBehavior>& fields) { DescribeBase(fields); }

protected:
    void OnInit(const BoosterLevelData& data) override {
        operationType_ = data.GetOperationType();
        value_ = data.GetNumericalValue();
    }

private:
    OperationType operationType_ = OperationType::Plus;
    float value_ = 0.0f;
};

}  // namespace Lumora
