#pragma once

#include "game/records/LevelEnums.h"

#include <string>
#include <string_view>

namespace Lumora {

class CharacterBehavior;
class GunBehavior;
class LevelsDatabase;

// The content pools as the squad and the track elements take from them: guns and characters by
// catalogue id, the defaults, and the catalogue itself. The skins manager implements it; it
// belongs to the level controller, which stands above these modules, so the controller installs
// how to find its manager on its engine when it is initialised. Failed lookups are the manager's
// to report (see SkinsManager).
class ISkinsProvider {
public:
    virtual ~ISkinsProvider() = default;

    // From the gun pool, with the gun's catalogue record set.
    virtual GunBehavior* GetGun(std::string_view id) = 0;
    // A new character with its record set (not pooled).
    virtual CharacterBehavior* GetCharacter(std::string_view id) = 0;
    virtual CharacterBehavior* GetDefaultCharacter(CharacterType type) = 0;
    // Empty when the catalogue marks no gun as default.
    virtual const std::string& GetDefaultGunId() const = 0;
    virtual const LevelsDatabase* GetDatabase() const = 0;

    // Finds the provider of the current engine, or answers null while there is none.
    using Locator = ISkinsProvider* (*)();
    // For the current engine; a second call replaces the first.
    static void InstallLocator(Locator locator);
    // The current engine's provider; null before a locator is installed or while it finds none.
    static ISkinsProvider* Current();
};

}  // namespace Lumora
