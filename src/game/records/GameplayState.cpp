#include "game/records/GameplayState.h"

#include "platform/engine/Engine.h"

namespace Lumora {
namespace {

// The flag of one engine.
struct Gameplay {
    bool active = false;
};

}  // namespace

bool GameplayState::IsActive() { return Engine::CurrentService<Gameplay>().active; }

void GameplayState::SetActive(bool active) { Engine::CurrentService<Gameplay>().active = active; }

}  // namespace Lumora
