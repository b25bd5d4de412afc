/*
 * Builds an engine from its settings and back ends, runs it frame by frame and takes it down in a
 * fixed order. Loading, stepping, focus changes, quitting and destruction each open a
 * CurrentScope, so that static calls made by game code inside them find this engine through a
 * thread-local pointer. Outside a scope, the newest engine made on the thread answers instead.
 */
#include "platform/engine/Engine.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/SceneLoader.h"
#include "platform/host/NullHostBridge.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/UiSystem.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace Lumora {
namespace {

// Ties a world to the engine that runs it, so game code can reach the back ends.
class EngineLink final : public WorldSystem {
public:
    // The reference holds for the life of the world, because the engine owns that world and can be
    // neither copied nor moved.
    explicit EngineLink(Engine& engine) : engine(engine) {}
    Engine& engine;
};

// Engines made on this thread, oldest first, and the one a running scope named.
thread_local std::vector<Engine*> tLiveEngines;
thread_local Engine* tScopedEngine = nullptr;

}  // namespace

// A scope outranks age: with engine A made before B, the answer is normally B, but A while
// A.StepFrame() runs.
Engine* Engine::Current() {
    if (tScopedEngine) return tScopedEngine;
    return tLiveEngines.empty() ? nullptr : tLiveEngines.back();
}

EngineServices& Engine::CurrentServices() {
    Engine* engine = Current();
    if (!engine) {
        std::fprintf(stderr, "Lumora: a game service was used with no engine on this thread\n");
        std::abort();
    }
    return engine->Services();
}

// Saving the previous pointer is what makes nesting work: if a frame of A steps B, the end of B's
// scope brings A back. Scopes have to end in reverse order of their start, as local variables do.
Engine::CurrentScope::CurrentScope(Engine& engine) : previous_(tScopedEngine) { tScopedEngine = &engine; }
Engine::CurrentScope::~CurrentScope() { tScopedEngine = previous_; }

// dataFolder_ is built from the member settings_, since the parameter has been moved from by then.
// This relies on the members' declaration order: settings_ before dataFolder_, and that before
// storedSettings_.
Engine::Engine(EngineSettings settings, EngineBackends backends)
    : settings_(std::move(settings)),
      host_(std::move(backends.host)),
      http_(std::move(backends.http)),
      audio_(std::move(backends.audio)),
      clock_(std::move(backends.clock)),
      urlOpener_(std::move(backends.urlOpener)),
      dataFolder_(settings_.dataFolder),
      storedSettings_(dataFolder_) {
    // Entered before the rest is built, so that with no scope open Current() already names this
    // engine while the world's systems are constructed.
    tLiveEngines.push_back(this);
    if (!host_) host_ = std::make_unique<NullHostBridge>();
    if (!http_) http_ = std::make_unique<HttpClient>();
    if (!audio_) audio_ = std::make_unique<SilentAudioBackend>(false);
    if (!clock_) clock_ = std::make_unique<SystemClock>();
    if (!urlOpener_) urlOpener_ = std::make_unique<RecordingUrlOpener>();

    templates_ = std::make_unique<TemplateLibrary>(registry_);
    world_ = std::make_unique<World>(settings_.seed);
    // Added ahead of the other systems, so Engine::Of can already find the engine when they join
    // the world.
    world_->AddSystem<EngineLink>(*this);
    physics_ = &world_->AddSystem<TriggerSystem>();
    ui_ = &world_->AddSystem<UiSystem>();
    Screen screen;
    screen.size = {settings_.screenWidth, settings_.screenHeight};
    screen.safeArea = {0.0f, 0.0f, settings_.screenWidth, settings_.screenHeight};
    ui_->SetScreen(screen);
    Camera::SetScreenAspect(screen.Aspect());
}

Engine::~Engine() {
    {
        CurrentScope scope(*this);
        // The world goes first: its components may still talk to the services and back ends
        // while they go. The services follow, while the templates they point into still exist.
        world_.reset();
        services_.Clear();
        // Comes last so that settings changed by components or services on their way out are still
        // written.
        storedSettings_.Flush();
    }
    // Removed by value and not popped, because engines may be destroyed in any order. The list is
    // per thread, so an engine has to be destroyed on the thread that made it.
    std::erase(tLiveEngines, this);
}

Engine* Engine::Of(const World& world) {
    EngineLink* link = world.GetSystem<EngineLink>();
    return link ? &link->engine : nullptr;
}

void Engine::RegisterEngineComponents() {
    // Both LoadContent and LoadScene come through here; the flag keeps the types from being
    // registered twice.
    if (componentsRegistered_) return;
    componentsRegistered_ = true;
    RegisterPhysicsComponents(registry_);
    RegisterUiComponents(registry_);
    RegisterRenderComponents(registry_);
}

bool Engine::LoadContent() {
    CurrentScope scope(*this);
    RegisterEngineComponents();
    std::filesystem::path folder = settings_.contentFolder / "templates";
    std::error_code ec;
    // The error_code overload does not throw, so a folder that is missing or cannot be examined
    // ends in the logged error.
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("[Engine]: no template folder \"" + folder.string() + "\"");
        return false;
    }
    ContentResult result = templates_->LoadFolder(folder);
    return result.Ok();
}

bool Engine::LoadScene(std::string_view name) {
    CurrentScope scope(*this);
    RegisterEngineComponents();
    SceneLoader loader(settings_.contentFolder / "scenes");
    return loader.Load(name, *world_, *templates_);
}

void Engine::StepFrame() { StepFrame(settings_.frameSeconds); }

void Engine::StepFrame(float frameSeconds) {
    CurrentScope scope(*this);
    // Host calls and web answers arrive between frames, on the main thread.
    {
        World::CallbackScope callbacks(*world_);
        host_->DeliverPending([this](const HostMessage& message) {
            world_->SendMessageTo(message.objectName, message.method, message.argument);
        });
        http_->Poll();
    }
    // Without focus the world is still stepped, but with zero time: for a frame of 1/60 s it gets
    // 0, while the host and the audio get the full 1/60.
    world_->Step(hasFocus_ ? frameSeconds : 0.0f);
    // The host's own clock runs on: it is what gives the focus back.
    host_->Tick(frameSeconds);
    audio_->Update(frameSeconds);
    storedSettings_.Flush();
}

void Engine::RunFrames(uint64_t count) {
    // The flag is looked at between frames only. If Quit is called during the third of ten frames,
    // that frame is completed and the other seven are not run.
    for (uint64_t i = 0; i < count && !quitRequested_; ++i) StepFrame();
}

void Engine::SetFocus(bool hasFocus) {
    CurrentScope scope(*this);
    // Set before the listeners run, so HasFocus() agrees with their argument. They are called even
    // when the value has not changed.
    hasFocus_ = hasFocus;
    for (size_t i = 0; i < focusListeners_.size(); ++i) focusListeners_[i](hasFocus);
}

void Engine::Quit() {
    if (quitRequested_) return;
    CurrentScope scope(*this);
    // Set before the listeners run, so a listener that calls Quit again returns at once instead of
    // starting another round.
    quitRequested_ = true;
    for (size_t i = 0; i < quitListeners_.size(); ++i) quitListeners_[i]();
    // Follows the listeners so that settings they change are written before Quit returns, even if
    // no further frame runs.
    storedSettings_.Flush();
}

}  // namespace Lumora
