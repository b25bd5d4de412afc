#include "Object.h"
#include "platform/scene/Object.h"
#include "core/pool/Pool.h"
#include <vector>
