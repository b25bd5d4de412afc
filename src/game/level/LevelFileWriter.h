#pragma once

#include <string>

namespace Lumora {

class LevelData;

// Writes a level record as a level file, in one canonical form: level-wide fields first, then
// each element list, one element per line with every field given. Reading the text back gives
// the same record, and writing that record gives the same text, so tools that rewrite a level
// leave a file unchanged when nothing in it changed.
std::string WriteLevelFile(const LevelData& level);

// A float in its shortest decimal form that reads back as the same float ("1.1", not
// "1.10000002"); whole numbers have no decimal point.
std::string FormatLevelNumber(float value);

}  // namespace Lumora
