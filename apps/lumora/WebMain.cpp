// lumora in a web page (the web build's main). The page (web/index.html) gives the canvas, the
// program's arguments from its address (?level=2&seed=5&autopilot) and window.lumoraHost; the
// game runs on the engine once per animation frame with the real frame time. A finger or the
// mouse is the pointer, Escape pauses, a hidden page counts as focus lost (the save writes and
// the data folder is copied to IndexedDB then).
//
// The page reaches the running game through the exported functions below, each given the
// address the program announced at start (Module.lumoraApp):
//   lumora_query(app)                             the game's state as JSON (GameProbe.h)
//   lumora_ui_target(app, path)                   where a UI object is, for a tap (GameProbe.h)
//   lumora_host_message(app, object, method, arg) the host's answer: arg to method of object
//   lumora_set_focus(app, focused)                the host took the screen (0) or gave it back (1)
#include "GameProbe.h"
#include "LumoraOptions.h"
#include "WebVibrator.h"
#include "WindowScreen.h"

#include "Autopilot.h"
#include "GameSession.h"
#include "core/haptics/Haptic.h"
#include "core/haptics/VibratorHapticWrapper.h"
#include "core/save/BaseSaveWrapper.h"
#include "game/flow/GameController.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/gfx/Renderer.h"
#include "platform/host/WebHostBridge.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolderSync.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "platform/window/Window.h"
#include "ui/PauseManager.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Lumora;

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall (a hidden tab, a slow phone) is not game time

// clang-format off
// The log to the browser's console, each level at its own.
EM_JS(void, lumora_console, (int level, const char* text, int length), {
    var message = UTF8ToString(text, length);
    if (level >= 2) console.error(message); else if (level == 1) console.warn(message); else console.log(message);
});

// Tells the page how the program is doing: "started" (with the address for the exported
// functions), "firstFrame", or "failed" with a reason to show.
EM_JS(void, lumora_page_event, (const char* event, void* app, const char* detail), {
    var name = UTF8ToString(event);
    if (name === "started") Module.lumoraApp = app;
    var page = window.lumoraPage;
    if (page && typeof page.onProgramEvent === "function") page.onProgramEvent(name, UTF8ToString(detail));
});
// clang-format on

// The page has no threads: the save file (a few kilobytes) is written on the main thread.
class WebSaveWrapper final : public DefaultSaveWrapper {
public:
    bool UseThreads() const override { return false; }
};

// Escape does what the pause controls do on a phone's back key.
template <class Controls>
void TogglePause(World& world, Controls* controls) {
    if (!controls) return;
    if constexpr (requires { controls->OnEscapePressed(); }) {
        controls->OnEscapePressed();
    } else {
        ClickObject(world, "Game UI/Pause/Pause Button");
    }
}

// Everything one page runs: it lives as long as the page.
class WebGame {
public:
    WebGame(const LumoraOptions& options, std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
        : options_(options), window_(std::move(window)), renderer_(std::move(renderer)) {}

    bool Start() {
        const Vec2 framebuffer = window_->GetFramebufferSize();
        EngineSettings settings;
        settings.contentFolder = options_.contentFolder;
        settings.dataFolder = options_.dataFolder;
        settings.seed = options_.seed;
        settings.frameSeconds = kFixedFrame;
        settings.screenWidth = framebuffer.x;
        settings.screenHeight = framebuffer.y;
        EngineBackends backends;
        backends.host = std::make_unique<WebHostBridge>(BrowserPageHost());
        backends.audio = OpenALAudioBackend::Create();
        if (!backends.audio) Log::Warning("[lumora]: no sound could be started; playing without sound");
        session_ = std::make_unique<GameSession>(settings, std::move(backends));
        Engine& engine = session_->GetEngine();
        {
            // The save system and haptics read these when the session starts.
            Engine::CurrentScope scope(engine);
            BaseSaveWrapper::SetActiveWrapper(std::make_shared<WebSaveWrapper>());
            if (WebVibrator::IsAvailable()) {
                Haptic::SetWrapper(std::make_unique<VibratorHapticWrapper>(std::make_shared<WebVibrator>()));
            }
        }
        const bool started = session_->Start();
        ApplyWindowScreen(engine, framebuffer, window_->GetSafeArea());
        Listen();
        if (options_.autopilot) autopilot_.emplace(engine);
        levelChosen_ = options_.level < 0;
        last_ = window_->GetTime();
        return started;
    }

    void Frame() {
        Engine& engine = session_->GetEngine();
        window_->PollEvents();
        const double now = window_->GetTime();
        const float dt = std::clamp(static_cast<float>(now - last_), 0.0f, kLongestFrame);
        last_ = now;
        if (autopilot_ && levelChosen_) {
            autopilot_->BeforeFrame();
            if (std::optional<LevelOutcome> outcome = autopilot_->TakeOutcome()) Log::Info(outcome->ToJson());
        }
        engine.StepFrame(dt);
        ++frames_;
        if (!levelChosen_) {
            Engine::CurrentScope scope(engine);
            GameController::ChooseLevel(options_.level);
            levelChosen_ = true;
        }
        renderer_->Render(engine.GetWorld(), window_->GetFramebufferSize());
        if (frames_ == 1) lumora_page_event("firstFrame", this, "");
    }

    void SetFocus(bool focused) {
        session_->GetEngine().SetFocus(focused);
        // Whatever the focus loss wrote (and anything written before) goes to IndexedDB now: a
        // hidden page may be closed without another word.
        if (!focused) RequestDataFolderSync();
    }

    Engine& GetEngine() { return session_->GetEngine(); }
    // The text the last exported query answered; valid until the next one.
    const char* Answer(std::string text) {
        answer_ = std::move(text);
        return answer_.c_str();
    }

private:
    void Listen() {
        Engine& engine = session_->GetEngine();
        window_->onPointer = [&engine](int pointer, PointerPhase phase, Vec2 position) {
            UiSystem& ui = engine.GetUi();
            if (phase == PointerPhase::Down) ui.PointerDown(pointer, position);
            if (phase == PointerPhase::Move) ui.PointerMove(pointer, position);
            if (phase == PointerPhase::Up) ui.PointerUp(pointer, position);
        };
        window_->onKeyPressed = [&engine](WindowKey key) {
            Engine::CurrentScope scope(engine);
            if (key == WindowKey::Escape) TogglePause(engine.GetWorld(), PauseManager::Instance());
        };
        window_->onFocus = [this](bool focused) { SetFocus(focused); };
        window_->onResize = [this, &engine](Vec2 size) { ApplyWindowScreen(engine, size, window_->GetSafeArea()); };
    }

    LumoraOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<GameSession> session_;
    std::optional<Autopilot> autopilot_;
    bool levelChosen_ = true;
    uint64_t frames_ = 0;
    double last_ = 0.0;
    std::string answer_;
};

void RunFrame(void* game) { static_cast<WebGame*>(game)->Frame(); }

WebGame& GameAt(void* app) { return *static_cast<WebGame*>(app); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* lumora_query(void* app) {
    WebGame& game = GameAt(app);
    return game.Answer(DescribeGame(game.GetEngine()));
}

EMSCRIPTEN_KEEPALIVE const char* lumora_ui_target(void* app, const char* path) {
    WebGame& game = GameAt(app);
    return game.Answer(DescribeUiTarget(game.GetEngine(), path ? path : ""));
}

EMSCRIPTEN_KEEPALIVE void lumora_host_message(void* app, const char* objectName, const char* method, const char* argument) {
    // Queued like every host call: the game sees it between frames.
    GameAt(app).GetEngine().GetHost().PostToGame(objectName ? objectName : "", method ? method : "", argument ? argument : "");
}

EMSCRIPTEN_KEEPALIVE void lumora_set_focus(void* app, int focused) { GameAt(app).SetFocus(focused != 0); }

}  // extern "C"

int main(int argc, char** argv) {
    Log::SetSink([](LogLevel level, std::string_view message) {
        const int rank = level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0;
        lumora_console(rank, message.data(), static_cast<int>(message.size()));
    });

    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<LumoraOptions> options = ParseLumoraOptions(args, &error);
    if (options && (!options->screenshot.empty() || options->report)) {
        options.reset();
        error = "--screenshot and --report are options of the desktop program";
    }
    if (!options) {
        Log::Error("[lumora]: " + error);
        lumora_page_event("failed", nullptr, error.c_str());
        return 2;
    }

    std::unique_ptr<Window> window = Window::Create(WindowSettings{});
    auto renderer = std::make_unique<Renderer>();
    if (!window || !renderer->Init()) {
        lumora_page_event("failed", nullptr, "this browser gives no WebGL 2 context");
        return 3;
    }
    // The game lives as long as the page; the browser ends it.
    auto* game = new WebGame(*options, std::move(window), std::move(renderer));
    if (!game->Start()) Log::Warning("[lumora]: the game started with problems (see above)");
    lumora_page_event("started", game, "");
    emscripten_set_main_loop_arg(RunFrame, game, 0, 0);
    return 0;
}
