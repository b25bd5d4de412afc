/*
 * Holds a flag per engine, as an engine service, that decides whether the process-wide log
 * shutdown goes ahead.
 */
#include "publisher/StartupLog.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace Lumora {
namespace {

struct StartupLogState {
    bool keepOutput = false;
};

}  // namespace

void StartupLog::KeepOutput(Engine& engine, bool keep) { engine.Services().Get<StartupLogState>().keepOutput = keep; }

bool StartupLog::KeepsOutput(World& world) {
    Engine* engine = Engine::Of(world);
    // A world without an engine, or an engine without this state, counts as not keeping the
    // output.
    const StartupLogState* state = engine ? engine->Services().Find<StartupLogState>() : nullptr;
    return state && state->keepOutput;
}

void StartupLog::TurnOff(World& world) {
    if (!KeepsOutput(world)) Log::DisableForProcess();
}

}  // namespace Lumora
