/*
 * Ends tween cases only when they are active and reports whether it did; the array versions call
 * the single-case ones for each element.
 */
#include "core/tween/TweenExtensions.h"

namespace Lumora {

bool TweenExtensions::KillActive(const TweenCase& tweenCase) {
    if (!tweenCase.IsActive()) return false;
    tweenCase.Kill();
    return true;
}

bool TweenExtensions::KillActive(std::span<const TweenCase> tweenCases) {
    bool any = false;
    // The call stands before ||, so an earlier true cannot short-circuit it and leave later cases
    // running.
    for (const TweenCase& c : tweenCases) any = KillActive(c) || any;
    return any;
}

bool TweenExtensions::CompleteActive(const TweenCase& tweenCase) {
    if (!tweenCase.IsActive()) return false;
    tweenCase.Complete();
    return true;
}

bool TweenExtensions::CompleteActive(std::span<const TweenCase> tweenCases) {
    bool any = false;
    for (const TweenCase& c : tweenCases) any = CompleteActive(c) || any;
    return any;
}

}  // namespace Lumora
