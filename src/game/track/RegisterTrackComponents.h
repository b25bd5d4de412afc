#pragma once

namespace Lumora {

class ComponentRegistry;

// The drop system's authored records (settings, animations, custom items and their enums), for
// whatever authors them (the game controller's "dropSetting"). Safe to call more than once.
void RegisterTrackRecords(ComponentRegistry& registry);

// Makes the track elements nameable in content: gates, boosters, obstacles, drops and enemies
// (with the records above).
void RegisterTrackComponents(ComponentRegistry& registry);

}  // namespace Lumora
