#pragma once

#include <functional>

namespace Lumora {

// The answer to an ad request: true when the ad did its job (for a reward video: the reward was
// earned). The ads manager calls it on the main thread, never inside the request.
using AdvertisementCallback = std::function<void(bool result)>;

}  // namespace Lumora
