#pragma once
#include "core/pool/Pool.h"
