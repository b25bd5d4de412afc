/*
 * Stores the claimed pause controls in a per-engine service, so engines do not share them; the
 * first claim stands, and readers go through a Ref instead of a raw pointer.
 */
#include "game/flow/IPauseControls.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"

namespace Lumora {
namespace {

// The controls that claimed first, per engine.
struct PauseControlsState {
    Ref<IPauseControls> instance;
};

}  // namespace

IPauseControls* IPauseControls::Instance() { return Engine::CurrentService<PauseControlsState>().instance.Get(); }

void IPauseControls::Claim(IPauseControls& controls) {
    PauseControlsState& state = Engine::CurrentService<PauseControlsState>();
    if (!state.instance) state.instance = Ref<IPauseControls>(&controls);
}

}  // namespace Lumora
