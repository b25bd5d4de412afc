#include "core/startup/StartupSettings.h"

#include "core/ads/AdsSettings.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterStartupSettings(ComponentRegistry& registry) {
    RegisterMonetizationSettings(registry);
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

}  // namespace Lumora
