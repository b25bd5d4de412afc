#pragma once

#include "game/level/LevelElementData.h"
#include "game/squad/OperationType.h"
#include "game/track/GateBehavior.h"

namespace Lumora {

// A gate that changes a stat (or money) by an arithmetic operation shown on it.
//
// Minimal for now: it keeps the operation, value and hit rule of its record.
class NumericalGateBehavior : public GateBehavior {
public:
    OperationType GetOperationType() const { return operationType_; }
    float GetValue() const { return value_; }
    bool GetUpdateOnHit() const { return updateOnHit_; }
    float GetStep() const { return step_; }

    static void Describe(FieldBuilder<NumericalGateBehavior>& fields) { DescribeBase(fields); }

protected:
    void OnInit(const GateLevelData& data) override {
        operationType_ = data.GetOperationType();
        value_ = data.GetNumericalValue();
        updateOnHit_ = data.GetUpdateOnHit();
        step_ = data.GetStep();
    }

private:
    OperationType operationType_ = OperationType::Plus;
    float value_ = 0.0f;
    bool updateOnHit_ = false;
    float step_ = 0.0f;
};

}  // namespace Lumora
