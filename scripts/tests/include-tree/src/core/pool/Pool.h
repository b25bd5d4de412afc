#pragma once
#include "platform/scene/Object.h"
