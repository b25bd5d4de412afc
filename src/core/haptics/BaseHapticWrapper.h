#pragma once

#include "core/haptics/HapticError.h"
#include "core/haptics/HapticPattern.h"

#include <functional>
#include <string_view>

namespace Lumora {

// The platform side of Haptic: plays buzzes and registered patterns on one kind of device.
// Haptic checks the player's switch and the arguments before it calls in. Main thread only.
class BaseHapticWrapper {
public:
    virtual ~BaseHapticWrapper() = default;

    // Once, from Haptic::Init, before anything else.
    virtual void Init() = 0;
    virtual void Play(float duration, float intensity) = 0;
    // A pattern that was never registered plays nothing.
    virtual void Play(std::string_view patternID) = 0;
    // A pattern whose id was registered before is ignored.
    virtual void RegisterPattern(const HapticPattern& pattern) = 0;

    // "[Haptic]: <message>", only with Haptic verbose logging on.
    static void Log(std::string_view message);
    // Runs a device call. A reported error (or an exception, should a back end throw one) is
    // logged as "[Haptic]: <errorMessage>" followed by the error itself, and goes no further.
    // True when the action succeeded.
    static bool Try(const std::function<HapticError()>& action, std::string_view errorMessage);
};

}  // namespace Lumora
