#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scheduler.h"

#include <vector>

namespace Lumora {

class Text;

// A decoration of number doors: every 10 s (the first time 10 s after the scene starts) each
// child door moves to a random x from -2 to 10 in its parent and shows, and each door's label
// reads a sign and one digit, "+" 40 % of the time and "-" otherwise. A door's label is the
// first child of its "Door/Bonus Text". Doors wait hidden until the first draw. A UI door moves
// by its anchored x, in canvas units of its scaled parent.
class RandomNum : public Component {
public:
    static constexpr double kIntervalSeconds = 10.0;
    static constexpr float kLeastX = -2.0f;
    static constexpr float kMostX = 10.0f;
    static constexpr int kPlusPercent = 40;

    RandomNum() : Component(kNoTicks) {}

    void RandomNumFun();
    // One label per child, null where a door has no label.
    const std::vector<Ref<Text>>& GetTexts() const { return texts_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Schedule();

    std::vector<Ref<Text>> texts_;
    TimerHandle timer_;
};

}  // namespace Lumora
