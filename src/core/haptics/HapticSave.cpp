/*
 * Stores the vibration switch as the single field "IsActive" of its record.
 */
#include "core/haptics/HapticSave.h"

namespace Lumora {

void HapticSave::WriteJson(SaveJson& out) const { WriteField(out, "IsActive", isActive_); }

void HapticSave::ReadJson(const SaveJson& in) { ReadField(in, "IsActive", isActive_); }

}  // namespace Lumora
