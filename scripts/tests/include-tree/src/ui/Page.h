#pragma once
#include "game/flow/Flow.h"
#include "publisher/Ad.h"
