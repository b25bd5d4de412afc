#include "game/squad/IObstacle.h"

#include "platform/engine/Engine.h"

namespace Lumora {
namespace {

// The destruction event of one engine's obstacles.
struct ObstacleEvents {
    IObstacle::ObstacleCallback destroyed;
};

}  // namespace

IObstacle::ObstacleCallback& IObstacle::OnObstacleDestroyed() { return Engine::CurrentService<ObstacleEvents>().destroyed; }

}  // namespace Lumora
