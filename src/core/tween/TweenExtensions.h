#pragma once

#include "core/tween/TweenCase.h"

#include <span>

namespace Lumora {

// The checks every component that keeps tween cases makes when it is cleared or destroyed.
class TweenExtensions {
public:
    // Not empty and active.
    static bool ExistsAndActive(const TweenCase& tweenCase) { return tweenCase.IsActive(); }

    // Kills the case when it is not empty and active and returns true; otherwise does nothing and
    // returns false (so a second call returns false).
    static bool KillActive(const TweenCase& tweenCase);
    // Kills every active case of the array; true when at least one was killed.
    static bool KillActive(std::span<const TweenCase> tweenCases);

    // The same, completing instead of killing (the completion events run).
    static bool CompleteActive(const TweenCase& tweenCase);
    static bool CompleteActive(std::span<const TweenCase> tweenCases);
};

}  // namespace Lumora
