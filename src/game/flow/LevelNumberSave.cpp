/*
 * Moves the level number to and from JSON under one shared key.
 */
#include "game/flow/LevelNumberSave.h"

namespace Lumora {

void LevelNumberSave::WriteJson(SaveJson& out) const { WriteField(out, "levelNumber", levelNumber); }

void LevelNumberSave::ReadJson(const SaveJson& in) { ReadField(in, "levelNumber", levelNumber); }

}  // namespace Lumora
