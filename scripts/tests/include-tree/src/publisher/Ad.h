#pragma once
#include "game/flow/Flow.h"
