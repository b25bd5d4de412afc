/*
 * Applies the tween start-up settings: first the custom easings, then the engine's list sizes and
 * logging.
 */
#include "core/tween/TweenInitModule.h"

#include "core/tween/Ease.h"
#include "core/tween/Tween.h"

namespace Lumora {

void TweenInitModule::Init() const {
    // Cleared first, so a repeated Init does not keep names from an earlier list.
    Ease::ClearCustomEasingFunctions();
    for (const CustomEasingFunction& custom : customEasingFunctions) {
        Ease::RegisterCustomEasingFunction(custom.name, custom.curve);
    }
    Tween::Init(tweensUpdateCount, tweensFixedUpdateCount, tweensLateUpdateCount, systemLogs);
}

std::vector<CustomEasingFunction> TweenInitModule::DefaultCustomEasingFunctions() {
    // With these tangents the Hermite segments are exactly 4p(1 - p).
    AnimationCurve reversableBounce({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
    // Flat at -0.2 when p is 0.45, then climbing to 1 and arriving with slope 2.5.
    AnimationCurve backInMiddle({{0.0f, 0.0f, 0.0f, 0.0f}, {0.45f, -0.2f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.5f, 2.5f}});
    return {{kReversableBounce, std::move(reversableBounce)}, {kBackInMiddle, std::move(backInMiddle)}};
}

}  // namespace Lumora
