#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// Clips its object's subtree to its rectangle, for drawing and for the pointer: a scroll view's
// viewport carries one so that rows scrolled out of sight cannot be pressed.
class RectMask : public Component {};

}  // namespace Lumora
