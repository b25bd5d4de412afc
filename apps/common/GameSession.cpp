#include "GameSession.h"

#include "RegisterGameComponents.h"
#include "core/startup/StartupModules.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/UpgradesController.h"
#include "game/movement/MovementManager.h"
#include "game/track/Drop.h"
#include "platform/log/Log.h"
#include "publisher/HostSettings.h"

namespace Lumora {

namespace {

// A program that brings no host of its own gets the one the content's settings choose.
EngineBackends WithConfiguredHost(const EngineSettings& settings, EngineBackends backends) {
    if (!backends.host) backends.host = CreateHostBridge(HostSettings::Load(settings.contentFolder));
    return backends;
}

}  // namespace

GameSession::GameSession(EngineSettings settings, EngineBackends backends)
    : engine_(std::make_unique<Engine>(settings, WithConfiguredHost(settings, std::move(backends)))) {
    RegisterGameComponents(engine_->GetRegistry());
}

GameSession::~GameSession() {
    Quit();
    // The services are bound to the engine's back ends; they go before the engine does.
    startup_.reset();
    engine_.reset();
    // The process-wide game state points into this session's content (templates, save records):
    // it ends with it, so that a later session in the same process (benchmarks, tools) starts
    // clean instead of reaching into freed templates.
    CurrencyController::UnloadStatic();
    UpgradesController::UnloadStatic();
    MovementManager::UnloadStatic();
    Drop::Unload();
}

bool GameSession::Start(const std::string& sceneName) {
    contentOk_ = engine_->LoadContent();
    if (!startup_) {
        startup_ = std::make_unique<StartupModules>(*engine_);
        startup_->Run();
    }
    if (!engine_->LoadScene(sceneName)) {
        Log::Error("Scene \"" + sceneName + "\" could not be loaded");
        return false;
    }
    return contentOk_;
}

void GameSession::Quit() {
    if (engine_) engine_->Quit();
}

}  // namespace Lumora
