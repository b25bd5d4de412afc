#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace Lumora {

class LevelsDatabase;
class TemplateLibrary;
class World;

// Bullets fly level from the muzzle, so a gun held too high or too low never hits what stands in
// front of it. This check builds each shooter as the game does (its template, the gun on its gun
// holder with its placement record, a bullet at the muzzle) in `world`, under an inactive object
// so that nothing wakes, and stands each target on the road ahead of it:
// - every character of the catalogue with every gun it can carry (its locked gun, or any gun a
//   gate or booster can hand it) against every obstacle template (the catalogue's and those the
//   bonus stages place) and every enemy template;
// - every enemy with each gun a level gives it against every character template.
// A pair whose bullet does not cross the target's collider, or whose flight line passes above or
// below it, is reported on the shooter's record: the catalogue's character, or the level's enemy.
// A template without the parts the check needs (collider, gun holder, shoot point) is skipped: its
// own checks report it.
std::vector<ContentError> CheckShotLines(const LevelsDatabase& database, const TemplateLibrary& templates, World& world);

}  // namespace Lumora
