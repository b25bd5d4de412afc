#pragma once

namespace Lumora {

class Engine;
class World;

// The splash and the privacy agreement turn the log off for the rest of the process, as the
// publisher's build does: every later line of the game is silent. A program that must still
// see it (the simulator's --keep-log, scene tests that read the log) keeps it on for its engine.
class StartupLog {
public:
    static void KeepOutput(Engine& engine, bool keep = true);
    static bool KeepsOutput(World& world);
    // Log::DisableForProcess, unless the world's engine keeps the output.
    static void TurnOff(World& world);
};

}  // namespace Lumora
