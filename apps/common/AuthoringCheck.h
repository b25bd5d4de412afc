#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace Lumora {

class LevelsDatabase;

// Rules between the catalogue's parts that loading alone does not see:
// - every obstacle a bonus stage places must initialise itself (an ObstacleIniter on its object
//   with a health above 0): nothing else gives it health, and an obstacle left at 0 takes no
//   shot and stops no one. Reported as errors, on the placing node of the bonus stage's file;
// - a money gate authored with Minus or Divide pays its value all the same while its panel shows
//   the sign: logged as a warning (the returned list holds errors only);
// - a road that begins in front of the camera at the squad's spawn point shows its end on screen:
//   logged as a warning.
std::vector<ContentError> CheckAuthoring(const LevelsDatabase& database);

}  // namespace Lumora
