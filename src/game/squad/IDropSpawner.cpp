/*
 * Keeps one spawner pointer per engine without owning it, so the installed object must stay alive
 * while Current can return it.
 */
#include "game/squad/IDropSpawner.h"

#include "platform/engine/Engine.h"

namespace Lumora {
namespace {

struct DropSpawnerSlot {
    IDropSpawner* spawner = nullptr;
};

}  // namespace

void IDropSpawner::Install(IDropSpawner& spawner) { Engine::CurrentService<DropSpawnerSlot>().spawner = &spawner; }

IDropSpawner* IDropSpawner::Current() { return Engine::CurrentService<DropSpawnerSlot>().spawner; }

}  // namespace Lumora
