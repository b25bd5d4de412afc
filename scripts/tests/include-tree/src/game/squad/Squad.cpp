#include "game/squad/Squad.h"
  #  include "game/flow/Flow.h"
#include "Missing.h"
