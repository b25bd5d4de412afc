#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// 签到抽奖 ("sign-in raffle"): a marker the publisher's screens carry, with no behaviour of its
// own. The sign-in and the raffle themselves are AdMore's.
class 签到抽奖 : public Component {
public:
    签到抽奖() : Component(kNoTicks) {}
};

}  // namespace Lumora
