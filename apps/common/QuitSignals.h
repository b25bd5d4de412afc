#pragma once

namespace Lumora {

class Engine;

// SIGTERM and SIGINT end a program as closing its window does: the handler only notes the
// signal; a watcher in the engine's world sees it at the start of the next frame and quits the
// engine, whose quit listeners write what is pending (the save). A second signal, while the first
// is still being handled, ends the process at once. Main thread only.
class QuitSignals {
public:
    // Installs the handlers; installing them again changes nothing.
    static void Install();
    // Adds the watcher (a persistent object) to the engine's world.
    static void Watch(Engine& engine);
    // The signal received, 0 for none: a program ended by one exits with 128 + its number.
    static int Received();
};

}  // namespace Lumora
