#pragma once

#include <functional>

namespace Lumora {

// A reward video's reward that runs at most once. The bridge keeps its callback after use, so a
// host that reports the same video twice (or a stray report later) would otherwise pay again.
std::function<void()> OncePerVideo(std::function<void()> reward);

}  // namespace Lumora
