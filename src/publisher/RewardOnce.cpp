/*
 * Wraps a callback with a flag that copies of the wrapper share, cleared before the call so that a
 * re-entrant call returns at once.
 */
#include "publisher/RewardOnce.h"

#include <memory>

namespace Lumora {

std::function<void()> OncePerVideo(std::function<void()> reward) {
    auto pending = std::make_shared<bool>(true);
    return [pending, reward = std::move(reward)] {
        if (!*pending) return;
        *pending = false;
        reward();
    };
}

}  // namespace Lumora
