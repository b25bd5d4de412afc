#pragma once

#include "core/tween/AnimationCurve.h"
#include "core/tween/TweenEngine.h"

#include <string>
#include <vector>

namespace Lumora {

// A custom easing as authored: a name and the curve it stands for.
struct CustomEasingFunction {
    std::string name;
    AnimationCurve curve;
};

// Start-up settings of the tween service: the sizes of its three running lists, whether it logs
// list growth, and the custom easings it registers.
struct TweenInitModule {
    static constexpr const char* kReversableBounce = "Reversable Bounce";
    static constexpr const char* kBackInMiddle = "BackInMiddle";

    int tweensUpdateCount = TweenEngine::kDefaultFrameListSize;
    int tweensFixedUpdateCount = TweenEngine::kDefaultPhysicsStepListSize;
    int tweensLateUpdateCount = TweenEngine::kDefaultAfterFrameListSize;
    bool systemLogs = false;
    std::vector<CustomEasingFunction> customEasingFunctions = DefaultCustomEasingFunctions();

    // Replaces the registered custom easings with this list and sizes the current engine.
    void Init() const;

    // "Reversable Bounce": out and back, 0 -> 1 -> 0 (a scale or a colour pulses and returns).
    // "BackInMiddle": pulls back against the direction of travel, most at about the middle, then
    // rushes to the end (a picked-up gate swells a little before it shrinks away).
    static std::vector<CustomEasingFunction> DefaultCustomEasingFunctions();
};

}  // namespace Lumora
