#pragma once

#include "platform/engine/Engine.h"

#include <memory>
#include <string>

namespace Lumora {

class StartupModules;

// One run of the game on an engine: component types registered, content loaded, the
// framework's start-up modules run, the first scene loaded. The programs build one of these
// and then step the engine.
class GameSession {
public:
    // A host left empty is the one content/settings/Host.json chooses.
    explicit GameSession(EngineSettings settings, EngineBackends backends = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False when the content had problems (each logged) or the scene could not be loaded; the
    // session is usable as far as the content allowed.
    bool Start(const std::string& sceneName = "Game");
    // Saves what is pending and lets the services go, as when the window closes.
    void Quit();

    Engine& GetEngine() { return *engine_; }
    bool ContentOk() const { return contentOk_; }

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<StartupModules> startup_;
    bool contentOk_ = false;
};

}  // namespace Lumora
