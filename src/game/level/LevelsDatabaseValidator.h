#pragma once

#include "platform/content/ContentError.h"

#include <vector>

namespace Lumora {

class LevelsDatabase;

// The rules that tie the catalogue and its levels together, checked once after loading. Each
// problem is logged and returned as "<file>: <JSON pointer>: <what is wrong>":
// - ids are present and unique within each list (cameras included);
// - every content record names a template whose root carries the component of its kind (a road
//   needs none); a level's gates and boosters use the numerical or the specific form that their
//   type needs; a level's override bonus stage carries a BonusStageBehavior;
// - every id a level uses (element ids, gun and character ids of gates and boosters, enemy guns,
//   camera ids) exists in the catalogue, and so does every locked gun of a character;
// - exactly one default character for each character type that a level uses (and never two of
//   any type), exactly one default gun, at least one level and one bonus stage;
// - every level has at least one road and one first-stage finish.
// A catalogue or level that could not be read at all was reported by the loader and is
// skipped here.
class LevelsDatabaseValidator {
public:
    static std::vector<ContentError> Validate(const LevelsDatabase& database);
};

}  // namespace Lumora
