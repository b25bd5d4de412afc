#include "core/pool/Pool.h"
#include "game/flow/Flow.h"
