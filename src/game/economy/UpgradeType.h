#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

// What an upgrade raises: the squad's base damage, fire rate or health.
enum class UpgradeType : int32_t {
    None = -1,
    Damage = 0,
    FireRate = 1,
    PlayerHealth = 2,
};

inline constexpr std::pair<std::string_view, UpgradeType> kUpgradeTypeNames[] = {
    {"None", UpgradeType::None},
    {"Damage", UpgradeType::Damage},
    {"FireRate", UpgradeType::FireRate},
    {"PlayerHealth", UpgradeType::PlayerHealth},
};

// "Damage", "FireRate", ...; an unnamed value reads as its integer.
inline std::string UpgradeTypeName(UpgradeType type) { return EnumName(type, kUpgradeTypeNames); }

}  // namespace Lumora
