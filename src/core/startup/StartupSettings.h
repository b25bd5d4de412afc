#pragma once

#include "core/tween/TweenInitModule.h"
#include "platform/content/ContentError.h"

#include <string>
#include <vector>

namespace Lumora {

class ComponentRegistry;

// Settings of the "Save Controller" start-up module.
struct SaveInitModule {
    float autoSaveDelay = 30.0f;  // seconds of game time between auto-saves; 0 or less: none
    bool cleanSaveStart = false;  // start from an empty save instead of the file (development)
};

// Settings of the audio start-up module.
struct AudioInitModule {
    int audioSourcesPoolSize = 8;  // sources made up front; more join when all are busy
};

// Settings of the haptics start-up module.
struct HapticInitModule {
    bool verboseLogging = false;
};

// The authored settings of every start-up module, read from content/settings/Startup.json:
//     { "saveController": { "autoSaveDelay": 30, "cleanSaveStart": false },
//       "tween": { "tweensUpdateCount": 300, "tweensFixedUpdateCount": 100,
//                  "tweensLateUpdateCount": 100, "systemLogs": false },
//       "audio": { "audioSourcesPoolSize": 8 }, "haptic": { "verboseLogging": false } }
// A module or value not authored keeps its default. The tween module's custom easings are the
// built-in ones; they are not authored here.
struct StartupSettings {
    static constexpr const char* kFileName = "Startup.json";
    // Authored counts allocate up front, so each has a ceiling far above any real need.
    static constexpr int kMaxTweenListSize = 100000;
    static constexpr int kMaxAudioSources = 256;

    SaveInitModule saveController;
    TweenInitModule tween;
    AudioInitModule audio;
    HapticInitModule haptic;
};

// Makes the settings structs readable through the field tables; registering twice is harmless.
void RegisterStartupSettings(ComponentRegistry& registry);

// Reports every authored count outside its bounds (tween list sizes 0 to kMaxTweenListSize,
// audio sources 0 to kMaxAudioSources) as "<file>: <pointer>: ..." and returns false then.
bool CheckStartupSettings(const StartupSettings& settings, const std::string& file, std::vector<ContentError>& errors);

}  // namespace Lumora
