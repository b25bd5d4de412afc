#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Lumora {

// Which kind of default character a level starts with.
enum class CharacterType : int32_t {
    Humanoid = 0,
    Generic = 1,
};

// The effect of a gate. GiveCharacter and GiveWeapon are the specific kinds, the rest numerical.
enum class GateType : int32_t {
    GiveCharacter = 0,
    GiveWeapon = 1,
    Health = 2,
    Damage = 3,
    FireRate = 4,
    Range = 5,
    Money = 6,
};

// The effect of a booster. GiveCharacter and GiveWeapon are the explicit kinds.
enum class BoosterType : int32_t {
    GiveCharacter = 0,
    GiveWeapon = 1,
    Health = 2,
    Damage = 3,
    FireRate = 4,
    Range = 5,
};

// How a humanoid reacts to its own shot: recoil shift, animation, both or neither.
enum class ShootingImpactType : int32_t {
    None = 0,
    Shift = 1,
    Animation = 2,
    Both = 3,
};

// Kinds of catalogue id a level-editing field can offer for picking (no run-time effect).
enum class LevelDataType : int32_t {
    Character = 0,
    Weapon = 1,
    Camera = 2,
    Road = 3,
    Environment = 4,
};

inline constexpr std::pair<std::string_view, CharacterType> kCharacterTypeNames[] = {
    {"Humanoid", CharacterType::Humanoid},
    {"Generic", CharacterType::Generic},
};

inline constexpr std::pair<std::string_view, GateType> kGateTypeNames[] = {
    {"GiveCharacter", GateType::GiveCharacter},
    {"GiveWeapon", GateType::GiveWeapon},
    {"Health", GateType::Health},
    {"Damage", GateType::Damage},
    {"FireRate", GateType::FireRate},
    {"Range", GateType::Range},
    {"Money", GateType::Money},
};

inline constexpr std::pair<std::string_view, BoosterType> kBoosterTypeNames[] = {
    {"GiveCharacter", BoosterType::GiveCharacter},
    {"GiveWeapon", BoosterType::GiveWeapon},
    {"Health", BoosterType::Health},
    {"Damage", BoosterType::Damage},
    {"FireRate", BoosterType::FireRate},
    {"Range", BoosterType::Range},
};

inline constexpr std::pair<std::string_view, ShootingImpactType> kShootingImpactTypeNames[] = {
    {"None", ShootingImpactType::None},
    {"Shift", ShootingImpactType::Shift},
    {"Animation", ShootingImpactType::Animation},
    {"Both", ShootingImpactType::Both},
};

inline constexpr std::pair<std::string_view, LevelDataType> kLevelDataTypeNames[] = {
    {"Character", LevelDataType::Character},
    {"Weapon", LevelDataType::Weapon},
    {"Camera", LevelDataType::Camera},
    {"Road", LevelDataType::Road},
    {"Environment", LevelDataType::Environment},
};

// Gates of types 2 to 6 and boosters of types 2 to 5 change a stat by a number.
inline bool IsNumerical(GateType type) { return type != GateType::GiveCharacter && type != GateType::GiveWeapon; }
inline bool IsNumerical(BoosterType type) { return type != BoosterType::GiveCharacter && type != BoosterType::GiveWeapon; }

}  // namespace Lumora
