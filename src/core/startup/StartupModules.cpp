/*
 * Reads the authored start-up settings and starts the framework's services on one engine, one
 * helper per module. Run() turns the settings file, or the defaults, into a StartupSettings and
 * passes it to Run(settings), which calls the helpers in a fixed order. Several helpers give
 * static controllers callbacks that hold the engine's world by reference, and these are set before
 * the matching Init.
 */
#include "core/startup/StartupModules.h"

#include "core/ads/MonetizationInitModule.h"
#include "core/audio/AudioController.h"
#include "core/audio/DefaultAudioClips.h"
#include "core/haptics/Haptic.h"
#include "core/pool/PoolManager.h"
#include "core/save/SaveController.h"
#include "core/startup/SaveCallbackReceiver.h"
#include "core/tween/TweenSystem.h"
#include "platform/content/RecordReader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace Lumora {
namespace {

void StartSaveController(Engine& engine, const SaveInitModule& settings) {
    World& world = engine.GetWorld();
    SaveController::SetTimeSource([&world] { return static_cast<float>(world.GetTime().CurrentTime()); });
    SaveController::SetCallbackReceiverFactory([&world] { SaveCallbackReceiver::Create(world); });
    engine.AddFocusListener([](bool hasFocus) {
        if (!hasFocus) SaveController::OnApplicationFocusLost();
    });
    // A desktop window can close without losing focus first: what is pending is written now.
    engine.AddQuitListener([] {
        SaveController::Save(false, false);
        SaveController::OnApplicationQuit();
    });
    SaveController::Init(settings.autoSaveDelay, settings.cleanSaveStart, -1.0f);
    // The factory holds the world by reference and is needed just for Init, so it is dropped at
    // once. The time source stays, and SaveCallbackReceiver::OnDestroy replaces it with a fixed
    // time when the world goes.
    SaveController::SetCallbackReceiverFactory(nullptr);
}

void StartPools(Engine& engine) { PoolManager::Init(engine.GetWorld(), engine.GetTemplates()); }

void StartTween(Engine& engine, const TweenInitModule& settings) {
    World& world = engine.GetWorld();
    // Keeps a tween system the world already has, so a second one is never added here;
    // settings.Init runs either way.
    if (!world.GetSystem<TweenSystem>()) world.AddSystem<TweenSystem>();
    settings.Init();
}

void StartAudio(Engine& engine, const AudioInitModule& settings) {
    World& world = engine.GetWorld();
    AudioController::SetBackend(&engine.GetAudio());
    // Sound spacing follows the world's real time, so that headless runs repeat exactly.
    AudioController::SetClock([&world] { return world.GetTime().UnscaledTime(); });
    AudioClips clips = BuildDefaultAudioClips(engine.GetAudio());
    BuildDefaultMusicClip(engine.GetAudio());  // registered as "music" for the scene's music source
    AudioController::Init(&clips, settings.audioSourcesPoolSize);
}

void StartHaptics(const HapticInitModule& settings) {
    Haptic::SetVerboseLogging(settings.verboseLogging);
    Haptic::Init();
}

}  // namespace

StartupModules::StartupModules(Engine& engine) : engine_(engine) {}

std::optional<StartupSettings> StartupModules::ReadSettings(std::vector<ContentError>* errors) const {
    // The reader works through the registered field tables, so the structs must be known before
    // ReadFile.
    RegisterStartupSettings(engine_.GetRegistry());
    RecordReader reader(engine_.GetTemplates());
    StartupSettings settings;
    const auto file = engine_.GetSettings().contentFolder / "settings" / StartupSettings::kFileName;
    // Problems are gathered in a local list, so `errors` may be null and entries the caller
    // already had are kept.
    std::vector<ContentError> found;
    // The bounds are checked only after a successful read. One count out of bounds rejects the
    // whole file: an audioSourcesPoolSize of 300, above the limit of 256, also discards a valid
    // autoSaveDelay.
    const bool ok = reader.ReadFile(file, settings, &found) && CheckStartupSettings(settings, file.generic_string(), found);
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    if (!ok) return std::nullopt;
    return settings;
}

// The result tells whether the settings were read, not whether the modules started. A repeated
// call reads the file again, then stops at the ran_ check below and can still return true.
bool StartupModules::Run() {
    std::optional<StartupSettings> settings = ReadSettings();
    if (!settings) Log::Error("[Startup]: The start-up settings could not be read; every module starts with its defaults");
    Run(settings.value_or(StartupSettings{}));
    return settings.has_value();
}

void StartupModules::Run(const StartupSettings& settings) {
    if (ran_) {
        Log::Warning("[Startup]: The start-up modules have already run");
        return;
    }
    // Set before the first module starts, so a call made from within a module's start is turned
    // away too.
    ran_ = true;
    StartSaveController(engine_, settings.saveController);
    StartPools(engine_);
    StartTween(engine_, settings.tween);
    StartAudio(engine_, settings.audio);
    StartHaptics(settings.haptic);
    MonetizationInitModule::Run(engine_);
}

}  // namespace Lumora
