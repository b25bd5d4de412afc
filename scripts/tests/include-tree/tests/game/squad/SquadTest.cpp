#include "RegisterGameComponents.h"
#include "game/records/LevelData.h"
#include "game/flow/Flow.h"
