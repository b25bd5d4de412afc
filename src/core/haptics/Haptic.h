#pragma once

#include "core/haptics/BaseHapticWrapper.h"
#include "core/haptics/HapticData.h"
#include "core/haptics/HapticPattern.h"
#include "core/haptics/HapticSave.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Lumora {

// The vibration front. Game code plays presets or registered patterns; the player's switch
// (saved in the "haptic" record) silences everything. Where no platform wrapper is installed
// (desktop, headless) every play is a no-op. Each engine has its own; the static calls reach the
// current engine's. The engine's thread only.
class Haptic {
public:
    static constexpr const char* SAVE_NAME = "haptic";

    static constexpr HapticData HAPTIC_LIGHT{0.05f, 0.0f};
    static constexpr HapticData HAPTIC_MEDIUM{0.08f, 0.4f};
    static constexpr HapticData HAPTIC_HARD{0.12f, 0.6f};
    static inline const HapticPattern PATTERN_LIGHT{"light", {HapticEvent{1.0f, 0.0f, 0.0f, 0.3f}}};

    // The platform wrapper; install it before Init (nullptr removes it).
    static void SetWrapper(std::unique_ptr<BaseHapticWrapper> wrapper);
    static BaseHapticWrapper* Wrapper();

    // Reads the switch from the save and starts the wrapper (registering PATTERN_LIGHT). Without
    // a wrapper it logs "[Haptic]: Unsupported platform". Needs the save loaded; without it the
    // switch starts on and is not saved.
    static void Init();
    // A wrapper exists and was initialised.
    static bool IsInitialized();

    // Off until Init has read the saved switch.
    static bool IsActive();
    // Saves the switch (marks the save as required) and raises StateChanged, even when the
    // value does not change.
    static void SetActive(bool active);

    static bool VerboseLogging();
    static void SetVerboseLogging(bool verbose);

    using StateChangedListener = std::function<void(bool isActive)>;
    // Returns an id for RemoveStateChangedListener. Listeners may add or remove listeners while
    // being called; the change applies from the next raise.
    static int AddStateChangedListener(StateChangedListener listener);
    static void RemoveStateChangedListener(int id);

    // These play only while the switch is on and a wrapper exists; a duration of 0 or less
    // plays nothing.
    static void Play(const HapticData& hapticData);
    static void Play(float duration, float intensity);
    // Patterns play by id: the pattern must have been registered.
    static void Play(const HapticPattern& pattern);
    static void Play(std::string_view patternID);
    static void RegisterPattern(const HapticPattern& hapticPattern);
};

}  // namespace Lumora
