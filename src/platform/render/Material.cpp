/*
 * Stores and reads a material's named values: a write adds or replaces, while reading a missing
 * name returns the caller's fallback and stores nothing.
 */
#include "platform/render/Material.h"

namespace Lumora {

Color Material::GetColor(std::string_view name, Color fallback) const {
    // Points into the list's own storage, which a later Set can move, so the value is copied out
    // at once.
    const Color* found = colors_.Find(name);
    return found ? *found : fallback;
}

void Material::SetColor(std::string_view name, const Color& value) { colors_.Set(name, value); }

float Material::GetFloat(std::string_view name, float fallback) const {
    const float* found = floats_.Find(name);
    return found ? *found : fallback;
}

void Material::SetFloat(std::string_view name, float value) { floats_.Set(name, value); }

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
// Keywords form a set, so enabling one twice still takes a single disable to remove.
void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

}  // namespace Lumora
