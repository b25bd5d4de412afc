// lumora: the game in a window. The game session runs on the engine at the display's rate with
// the real frame time; the mouse is the finger (press, drag, release), Escape pauses, F11 goes
// full screen, losing focus tells the engine (the save writes then).
#include "LumoraOptions.h"
#include "WindowScreen.h"

#include "Autopilot.h"
#include "GameSession.h"
#include "StartupPilot.h"
#include "core/strings/StringTable.h"
#include "platform/gfx/PngWriter.h"
#include "platform/host/DesktopUrlOpener.h"
#include "platform/gfx/Renderer.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "platform/window/Window.h"
#include "ui/PauseManager.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "publisher/EyeProtectionUI.h"
#include "publisher/SceneBuildList.h"

#if LUMORA_HAS_OPENAL
#include "platform/audio/OpenALAudioBackend.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

using namespace Lumora;

// The engine's frameSeconds, and the time step of every frame in a screenshot or report run.
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall (window drag, breakpoint) is not game time

// The texts' language: the option (remembered), else the stored choice, else English for an
// English system locale; the publisher's Chinese otherwise.
void ChooseLanguage(Engine& engine, const std::string& option) {
    Engine::CurrentScope scope(engine);
    if (!option.empty()) {
        Strings::SetLanguage(option, true);
    } else if (engine.GetStoredSettings().GetString(StringTable::kLanguageSetting).empty() &&
               StringTable::SystemLanguage() == "en") {
        Strings::SetLanguage("en", false);
    }
}

// Escape does what the pause controls do on a phone's back key. Pause controls without that
// operation get their pause button pressed instead.
template <class Controls>
void TogglePause(World& world, Controls* controls) {
    // The eye-protection notice has time stopped: it closes only by its own button.
    if (const EyeProtectionUI* notice = EyeProtectionUI::Instance(); notice && notice->IsShowing()) return;
    // No pause controls exist at the moment, so Escape does nothing.
    if (!controls) return;
    // The test works because this is a template: the branch not taken is dropped for the given
    // Controls, so a type without OnEscapePressed still compiles.
    if constexpr (requires { controls->OnEscapePressed(); }) {
        controls->OnEscapePressed();
    } else {
        ClickObject(world, "Game UI/Pause/Pause Button");
    }
}

// Collects one time and one draw call count per reported frame. The two lists grow together, so
// the single empty check in Print covers both.
struct FrameReport {
    std::vector<double> milliseconds;
    std::vector<int> drawCalls;

    void Print() const {
        if (milliseconds.empty()) return;
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
        // Picks a sorted entry by cutting the index down, without interpolation: for 120 frames
        // the 0.95 index is 0.95 * 119 = 113.05, so entry 113.
        auto pct = [&](double p) { return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))]; };
        int maxCalls = *std::max_element(drawCalls.begin(), drawCalls.end());
        double meanCalls = std::accumulate(drawCalls.begin(), drawCalls.end(), 0.0) / static_cast<double>(drawCalls.size());
        std::printf("{\"frames\":%zu,\"meanMs\":%.3f,\"medianMs\":%.3f,\"p95Ms\":%.3f,\"maxMs\":%.3f,\"meanDrawCalls\":%.1f,"
                    "\"maxDrawCalls\":%d}\n",
                    sorted.size(), mean, pct(0.5), pct(0.95), sorted.back(), meanCalls, maxCalls);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for before parsing, since the parser would turn both spellings down as unknown
    // options.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(LumoraUsage(), stdout);
            return 0;
        }
    }
    std::string error;
    std::optional<LumoraOptions> parsed = ParseLumoraOptions(args, &error);
    if (!parsed) {
        std::fprintf(stderr, "lumora: %s\n%s", error.c_str(), LumoraUsage());
        // The exit codes: 2 for a wrong command line, 3 without a window or renderer, 1 when the
        // start or the screenshot failed, otherwise 0.
        return 2;
    }
    const LumoraOptions options = *parsed;
    // A scripted run steps by a fixed time and without vsync: 90 frames are 1.5 seconds of game
    // time however fast the machine draws them.
    const bool scripted = !options.screenshot.empty() || options.report;
    // Warnings and errors go to stderr, so they never mix with the JSON lines that a report prints
    // to stdout.
    Log::SetSink([report = options.report](LogLevel level, std::string_view message) {
        if (report && level == LogLevel::Info) return;  // keep the report readable
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        if (level == LogLevel::Info) std::fprintf(out, "%.*s\n", static_cast<int>(message.size()), message.data());
        else std::fprintf(out, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
    });

    WindowSettings windowSettings;
    windowSettings.width = options.width;
    windowSettings.height = options.height;
    windowSettings.vsync = !scripted;
    std::unique_ptr<Window> window = Window::Create(windowSettings);
    if (!window) return 3;
    Renderer renderer;
    if (!renderer.Init()) return 3;

    const Vec2 framebuffer = window->GetFramebufferSize();
    EngineSettings settings;
    settings.contentFolder = options.contentFolder;
    settings.dataFolder = options.dataFolder;
    settings.seed = options.seed;
    settings.frameSeconds = kFixedFrame;
    settings.screenWidth = framebuffer.x;
    settings.screenHeight = framebuffer.y;
    EngineBackends backends;
#if LUMORA_HAS_OPENAL
    // No sound device (a server, a container) is not a reason to stay silent about it, nor to stop.
    backends.audio = OpenALAudioBackend::Create();
    if (!backends.audio) Log::Warning("[lumora]: no sound device could be opened; playing without sound");
#endif
    backends.urlOpener = std::make_unique<DesktopUrlOpener>();
    // Declared after the window and the renderer, so it is destroyed before them. The backends are
    // moved from here on and must be filled in above.
    GameSession session(settings, std::move(backends));
    const std::string scene =
        options.scene.empty() ? SceneBuildList::Load(settings.contentFolder).First() : options.scene;
    // Comes before Start so that the language is set by the time the first scene starts.
    ChooseLanguage(session.GetEngine(), options.language);
    // A failed start does not end the program: the loop still runs, and the result only shows in
    // the exit code.
    bool started = session.Start(scene);
    Engine& engine = session.GetEngine();
    ApplyWindowScreen(engine, framebuffer, window->GetSafeArea());

    window->onPointer = [&](int pointer, PointerPhase phase, Vec2 position) {
        UiSystem& ui = engine.GetUi();
        if (phase == PointerPhase::Down) ui.PointerDown(pointer, position);
        if (phase == PointerPhase::Move) ui.PointerMove(pointer, position);
        if (phase == PointerPhase::Up) ui.PointerUp(pointer, position);
    };
    window->onKeyPressed = [&](WindowKey key) {
        if (key == WindowKey::F11) window->ToggleFullscreen();
        if (key == WindowKey::Escape) TogglePause(engine.GetWorld(), PauseManager::Instance());
    };
    window->onFocus = [&](bool focused) { engine.SetFocus(focused); };
    window->onResize = [&](Vec2 size) { ApplyWindowScreen(engine, size, window->GetSafeArea()); };

    FrameReport report;
    uint64_t frame = 0;
    // True from the start when no level was asked for. With --level 3 it stays false until the
    // level has been chosen below, and the autopilot waits for it.
    bool levelChosen = options.level < 0;
    std::optional<Autopilot> autopilot;
    std::optional<StartupPilot> startupPilot;
    if (options.autopilot) {
        autopilot.emplace(engine);
        startupPilot.emplace(engine);
    }
    // Null means that there is no button to press, either because no page was asked for or because
    // the press is done.
    const char* pageButton = options.page.empty()      ? nullptr
                             : options.page == "game" ? "Game UI/Main Menu/Play Button"
                                                      : MenuPageButton(options.page);
    // Read right before the loop so that the loading above does not count as time of the first
    // frame.
    double last = window->GetTime();
    while (!window->ShouldClose() && !engine.IsQuitRequested()) {
        window->PollEvents();
        const double now = window->GetTime();
        // A stall of 2 seconds moves the game on by only 0.1.
        const float dt = scripted ? kFixedFrame : std::clamp(static_cast<float>(now - last), 0.0f, kLongestFrame);
        last = now;
        // Starts after the events are polled and is read before the swap, so a reported time
        // covers the pilots, the step and the drawing.
        auto begin = std::chrono::steady_clock::now();
        // Not held back by levelChosen as the autopilot is: the level can only be chosen once a
        // LevelController exists, which may be after the start-up screens.
        if (startupPilot) startupPilot->BeforeFrame();
        if (autopilot && levelChosen) {
            autopilot->BeforeFrame();
            if (std::optional<LevelOutcome> outcome = autopilot->TakeOutcome()) std::printf("%s\n", outcome->ToJson().c_str());
        }
        // The page is opened as a player would, once the menu's button can be pressed.
        if (pageButton && CanClickObject(engine.GetWorld(), pageButton)) {
            ClickObject(engine.GetWorld(), pageButton);
            pageButton = nullptr;
        }
        engine.StepFrame(dt);
        ++frame;
        // Once the Game scene runs (at once, or after the start-up screens).
        if (!levelChosen && frame >= 1 && LevelController::Instance()) {
            // Runs after the step, so the autopilot first acts in the next frame, with the chosen
            // level.
            GameController::ChooseLevel(options.level);
            levelChosen = true;
        }
        // Read anew each frame because a resize or F11 can change it while the loop runs.
        const Vec2 size = window->GetFramebufferSize();
        renderer.Render(engine.GetWorld(), size);
        if (options.report) {
            renderer.FinishForTiming();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            report.milliseconds.push_back(ms);
            report.drawCalls.push_back(renderer.GetStats().drawCalls);
            std::printf("{\"frame\":%llu,\"ms\":%.3f,\"drawCalls\":%d,\"instances\":%d,\"quads\":%d}\n",
                        static_cast<unsigned long long>(frame), ms, renderer.GetStats().drawCalls, renderer.GetStats().meshInstances,
                        renderer.GetStats().spriteQuads);
        }
        if (!options.screenshot.empty() && frame >= options.frames) {
            std::vector<uint8_t> pixels;
            // Read before SwapBuffers, after which the back buffer's contents are no longer
            // defined. If the read fails, no PNG is written.
            bool ok = renderer.ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y), pixels) &&
                      WritePng(options.screenshot, static_cast<int>(size.x), static_cast<int>(size.y), pixels);
            // This path returns from inside the loop, so it has to quit the session and print the
            // summary itself.
            session.Quit();
            report.Print();
            return ok && started ? 0 : 1;
        }
        window->SwapBuffers();
        // Without --frames a report runs until the window closes or the game quits. Leaving by
        // break still reaches the quit and the summary below.
        if (options.report && options.frames > 0 && frame >= options.frames) break;
    }
    session.Quit();
    report.Print();
    return started ? 0 : 1;
}
