/*
 * Stores the forced-ad flag as one JSON field; reading and writing must use the same key.
 */
#include "core/ads/AdSave.h"

namespace Lumora {

void AdSave::WriteJson(SaveJson& out) const { WriteField(out, "IsForcedAdEnabled", isForcedAdEnabled_); }

void AdSave::ReadJson(const SaveJson& in) { ReadField(in, "IsForcedAdEnabled", isForcedAdEnabled_); }

}  // namespace Lumora
