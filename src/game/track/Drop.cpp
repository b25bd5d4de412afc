#include "game/track/Drop.h"

namespace Lumora {

void Drop::Initialise(const DropableItemSettings& /*settings*/) { initialised_ = true; }

void Drop::Unload() { initialised_ = false; }

}  // namespace Lumora
