#include "platform/render/Material.h"

namespace Lumora {

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : fallback;
}

void Material::SetColor(std::string_view name, const Color& value) {
    auto it = colors_.find(name);
    if (it != colors_.end()) {
        it->second = value;
    } else {
        colors_.emplace(std::string(name), value);
    }
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : fallback;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(name), value);
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

}  // namespace Lumora
