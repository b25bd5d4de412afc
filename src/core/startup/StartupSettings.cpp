/*
 * Describes the start-up settings to the content reader and checks the counts it has read.
 * Registration has to come before the file is read, and the bounds check after it, because the
 * field tables carry no limits. StartupModules::ReadSettings makes both calls in that order.
 */
#include "core/startup/StartupSettings.h"

#include "core/ads/AdsSettings.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterStartupSettings(ComponentRegistry& registry) {
    RegisterMonetizationSettings(registry);
    // StartupSettings is registered last, so finding it means the module structs above it are
    // registered too. A new module struct belongs before it, or this test would no longer cover
    // it.
    if (registry.FindStruct(typeid(StartupSettings))) return;
    registry.RegisterStruct<SaveInitModule>("SaveInitModule")
        .Field("autoSaveDelay", &SaveInitModule::autoSaveDelay)
        .Field("cleanSaveStart", &SaveInitModule::cleanSaveStart);
    registry.RegisterStruct<TweenInitModule>("TweenInitModule")
        .Field("tweensUpdateCount", &TweenInitModule::tweensUpdateCount)
        .Field("tweensFixedUpdateCount", &TweenInitModule::tweensFixedUpdateCount)
        .Field("tweensLateUpdateCount", &TweenInitModule::tweensLateUpdateCount)
        .Field("systemLogs", &TweenInitModule::systemLogs);
    registry.RegisterStruct<AudioInitModule>("AudioInitModule")
        .Field("audioSourcesPoolSize", &AudioInitModule::audioSourcesPoolSize);
    registry.RegisterStruct<HapticInitModule>("HapticInitModule")
        .Field("verboseLogging", &HapticInitModule::verboseLogging);
    registry.RegisterStruct<StartupSettings>("StartupSettings")
        .Field("saveController", &StartupSettings::saveController)
        .Field("tween", &StartupSettings::tween)
        .Field("audio", &StartupSettings::audio)
        .Field("haptic", &StartupSettings::haptic);
}

bool CheckStartupSettings(const StartupSettings& settings, const std::string& file, std::vector<ContentError>& errors) {
    bool ok = true;
    // Both ends are allowed: 0 and 256 audio sources pass, while -1 reports "-1 is out of range (0
    // to 256)". A failure does not stop the checks, so one run reports every bad count.
    auto check = [&](int value, int max, const char* pointer) {
        if (value >= 0 && value <= max) return;
        ReportContentError(errors, ContentError{file, pointer,
                                                std::to_string(value) + " is out of range (0 to " + std::to_string(max) + ")"});
        ok = false;
    };
    // The pointers are written by hand and must follow the field names registered above, or a
    // report would name a place the file does not have.
    check(settings.tween.tweensUpdateCount, StartupSettings::kMaxTweenListSize, "/tween/tweensUpdateCount");
    check(settings.tween.tweensFixedUpdateCount, StartupSettings::kMaxTweenListSize, "/tween/tweensFixedUpdateCount");
    check(settings.tween.tweensLateUpdateCount, StartupSettings::kMaxTweenListSize, "/tween/tweensLateUpdateCount");
    check(settings.audio.audioSourcesPoolSize, StartupSettings::kMaxAudioSources, "/audio/audioSourcesPoolSize");
    return ok;
}

}  // namespace Lumora
