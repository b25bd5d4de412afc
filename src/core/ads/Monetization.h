#pragma once

#include "core/ads/AdsSettings.h"

namespace Lumora {

// The monetisation switches of the current engine, copied from the authored settings by the
// "Monetization" start-up module. Before Init monetisation is inactive and there are no settings.
class Monetization {
public:
    // Keeps a copy of the settings and takes isModuleActive, debugMode and verboseLogging from it.
    static void Init(const MonetizationSettings& settings);

    static bool IsActive();
    static bool DebugMode();
    // The ads framework's "verbose" log lines are written only while this is on.
    static bool VerboseLogging();
    // The settings given to Init; null before.
    static const MonetizationSettings* Settings();

    // Back to the state before Init.
    static void UnloadStatic();
};

}  // namespace Lumora
