#pragma once

namespace Lumora {

// Whether play is running on the current engine: the squad fires, the track moves and obstacles
// roll only then. The game flow switches it (on when a level starts or the squad revives, off at
// failure, chest, completion and the return from the pause menu); the elements below the flow
// read it here, so none of them needs to know the flow. Off on an engine where no game
// controller ever ran. The engine's thread only.
class GameplayState {
public:
    static bool IsActive();
    static void SetActive(bool active);
};

}  // namespace Lumora
