#include "game/economy/UpgradesController.h"

namespace Lumora {

void UpgradesController::Initialise() { initialised_ = true; }

}  // namespace Lumora
