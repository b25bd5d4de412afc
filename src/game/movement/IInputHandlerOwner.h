#pragma once

namespace Lumora {

class InputHandler;

// The in-game page as the movement manager sees it: the owner of the drag surface. The page
// belongs to the ui layer above the game, so the manager finds it by its page id (UIGame) and
// asks through this when a level is loaded.
class IInputHandlerOwner {
public:
    virtual ~IInputHandlerOwner() = default;

    // The page's drag surface, or null while it has none.
    virtual InputHandler* GetInputHandler() const = 0;
};

}  // namespace Lumora
