#pragma once

namespace Lumora {

// The authored settings of the drop system (item templates and their behaviour); empty until the
// drops are built.
struct DropableItemSettings {};

// The drop system (loot thrown out by obstacles and enemies). For now only the calls of the game
// controller: Initialise at creation, Unload when the level is destroyed.
class Drop {
public:
    static void Initialise(const DropableItemSettings& settings);
    static void Unload();
    static bool IsInitialised() { return initialised_; }

private:
    static inline bool initialised_ = false;
};

}  // namespace Lumora
