#pragma once

#include "platform/audio/IAudioBackend.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/EngineServices.h"
#include "platform/host/IHostBridge.h"
#include "platform/host/IUrlOpener.h"
#include "platform/net/IHttpClient.h"
#include "platform/scene/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StoredSettings.h"
#include "platform/time/Clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class TriggerSystem;
class UiSystem;

struct EngineSettings {
    std::filesystem::path contentFolder = "content";
    std::filesystem::path dataFolder;  // empty: the usual data folder (DataFolder::UsualPath)
    uint64_t seed = 0;
    float frameSeconds = 1.0f / 60.0f;  // the headless back end's fixed frame time
    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;
};

// Back ends the engine runs on; any left empty gets the headless default (no-op host,
// real HTTP client, silent audio, the machine's clock, a link opener that only records).
struct EngineBackends {
    std::unique_ptr<IHostBridge> host;
    std::unique_ptr<IHttpClient> http;
    std::unique_ptr<IAudioBackend> audio;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IUrlOpener> urlOpener;
};

// One running game: the world with its systems (trigger physics, UI events), the content
// (component registry and templates), and the back ends. The headless back end steps it at a
// fixed frame time, so a run with a given seed is reproducible bit for bit.
class Engine {
public:
    explicit Engine(EngineSettings settings = {}, EngineBackends backends = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that runs this world (every world made by an Engine has one).
    static Engine* Of(const World& world);

    // The engine this thread works for: the one whose frame, scene load or content load is
    // running, else the newest live engine made on this thread; null when there is none. The
    // game's static calls (CurrencyController::Get, GameController::LevelNumber...) reach their
    // state through it, so two engines on two threads never share state.
    static Engine* Current();
    // The services of the current engine. Calling it with no engine on this thread is a
    // programmer error: it says so and aborts.
    static EngineServices& CurrentServices();
    template <class T>
    static T& CurrentService() {
        return CurrentServices().Get<T>();
    }
    // The current engine's service of type T if it was made, else null (also with no engine):
    // for code that lets go of a service (destructors), which must neither make one nor need an
    // engine to be there.
    template <class T>
    static T* FindCurrentService() {
        Engine* engine = Current();
        return engine ? engine->Services().Find<T>() : nullptr;
    }
    // Makes an engine the current one of this thread while it lives (scopes nest).
    class CurrentScope {
    public:
        explicit CurrentScope(Engine& engine);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Engine* previous_;
    };

    // The engine layer's own component types (colliders, UI, renderers); LoadContent and
    // LoadScene call it. Register the game's types on GetRegistry() before LoadContent.
    void RegisterEngineComponents();

    // Registers component types and loads every template under content/templates. Returns
    // false when a content file failed to load (each problem is logged with file and path);
    // the templates that did load are usable.
    bool LoadContent();
    // Destroys everything not persistent and builds content/scenes/<name>.json.
    bool LoadScene(std::string_view name);

    // One frame: host calls and web answers are delivered, the world steps, stored settings
    // that changed are written.
    void StepFrame();
    void StepFrame(float frameSeconds);
    void RunFrames(uint64_t count);

    // Focus loss and quitting reach every listener (the save system writes then). While the
    // focus is lost the world's clock stands still, as a phone's game stops while another
    // activity (the host's advertisement) has the screen: frames still run, with no time.
    using FocusListener = std::function<void(bool hasFocus)>;
    void AddFocusListener(FocusListener listener) { focusListeners_.push_back(std::move(listener)); }
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return hasFocus_; }
    using QuitListener = std::function<void()>;
    void AddQuitListener(QuitListener listener) { quitListeners_.push_back(std::move(listener)); }
    void Quit();
    bool IsQuitRequested() const { return quitRequested_; }

    const EngineSettings& GetSettings() const { return settings_; }
    World& GetWorld() { return *world_; }
    ComponentRegistry& GetRegistry() { return registry_; }
    TemplateLibrary& GetTemplates() { return *templates_; }
    IHostBridge& GetHost() { return *host_; }
    IHttpClient& GetHttp() { return *http_; }
    IAudioBackend& GetAudio() { return *audio_; }
    // Wall time, the device's zone and a monotonic clock: every date or time-of-day read.
    IClock& GetClock() { return *clock_; }
    // Where web pages (the privacy policy, the terms) are opened; go through OpenWebPage.
    IUrlOpener& GetUrlOpener() { return *urlOpener_; }
    // Where this engine's files go (the save file, stored settings).
    const DataFolder& GetDataFolder() const { return dataFolder_; }
    StoredSettings& GetStoredSettings() { return storedSettings_; }
    TriggerSystem& GetPhysics() { return *physics_; }
    UiSystem& GetUi() { return *ui_; }
    // The services and state of this engine; they go with it, after its world.
    EngineServices& Services() { return services_; }

private:
    EngineSettings settings_;
    std::unique_ptr<IHostBridge> host_;
    std::unique_ptr<IHttpClient> http_;
    std::unique_ptr<IAudioBackend> audio_;
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<IUrlOpener> urlOpener_;
    DataFolder dataFolder_;
    StoredSettings storedSettings_;
    ComponentRegistry registry_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<World> world_;
    EngineServices services_{*this};
    TriggerSystem* physics_ = nullptr;
    UiSystem* ui_ = nullptr;
    std::vector<FocusListener> focusListeners_;
    std::vector<QuitListener> quitListeners_;
    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool componentsRegistered_ = false;
};

}  // namespace Lumora
