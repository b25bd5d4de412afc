#pragma once

#include "platform/math/Color.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Lumora {

// Named material values (colours, floats, keywords), as shaders read them. Each renderer owns
// its own material, so changing one figure's colour never changes another's.
class Material {
public:
    Color GetColor(std::string_view name, Color fallback = Color::Clear()) const;
    void SetColor(std::string_view name, const Color& value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace Lumora
