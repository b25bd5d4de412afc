#include "GameSession.h"

#include "RegisterGameComponents.h"
#include "core/startup/StartupModules.h"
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
    // The game's state belongs to the engine and goes with it.
    engine_.reset();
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
