#pragma once
#include "game/records/LevelData.h"
#include "game/squad/Squad.h"
