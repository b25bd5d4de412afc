#pragma once

#include "core/ui/PageId.h"

namespace Lumora {

// The pages the game controller shows and hides (and the movement manager asks for its drag
// surface). Their classes belong to the ui layer above the game, so the game names them by id;
// each page answers to the id of its class name.
struct GamePages {
    static constexpr PageId kMainMenu{"UIMainMenu"};
    static constexpr PageId kGame{"UIGame"};
    static constexpr PageId kGameOver{"UIGameOver"};
    static constexpr PageId kComplete{"UIComplete"};
};

}  // namespace Lumora
