#include "QuitSignals.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <atomic>
#include <csignal>
#include <string>

namespace Lumora {
namespace {

// The one process-wide value of the program, on purpose: a signal belongs to the process, not to
// an engine. The handler may do nothing but set it (nothing else is async-signal-safe), and a
// lock-free atomic is safe to store from a handler.
std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteQuitSignal(int signal) { receivedSignal.store(signal, std::memory_order_relaxed); }

// Quits its engine once a signal came.
class QuitSignalWatcher final : public Component {
protected:
    void Update() override {
        const int signal = QuitSignals::Received();
        if (signal == 0) return;
        Engine* engine = Engine::Of(GetWorld());
        if (!engine || engine->IsQuitRequested()) return;
        Log::Info("[Quit]: signal " + std::to_string(signal) + " received; saving and quitting");
        engine->Quit();
    }
};

}  // namespace

void QuitSignals::Install() {
    struct sigaction action = {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // The default comes back after the first one: a second Ctrl-C stops a program that hangs.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void QuitSignals::Watch(Engine& engine) {
    World& world = engine.GetWorld();
    GameObject& object = world.CreateObject("[QUIT SIGNAL WATCHER]");
    world.SetPersistent(object);
    object.AddComponent<QuitSignalWatcher>();
}

int QuitSignals::Received() { return receivedSignal.load(std::memory_order_relaxed); }

}  // namespace Lumora
