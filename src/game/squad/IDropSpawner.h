#pragma once

namespace Lumora {

struct DropData;
struct Vec3;

// Where a dead enemy's loot comes from. The drop system implements it; it is a track module
// above the squad, so it installs itself on its engine when it is initialised (and stays
// installed for the engine's life, unloaded or not).
class IDropSpawner {
public:
    virtual ~IDropSpawner() = default;

    // Throws one item of `dropData` out around `position`, in the default falling style, to be
    // picked up at once and not as a reward.
    virtual void DropItem(const DropData& dropData, const Vec3& position) = 0;

    // For the current engine; a second call replaces the first.
    static void Install(IDropSpawner& spawner);
    // The current engine's spawner; null before one is installed.
    static IDropSpawner* Current();
};

}  // namespace Lumora
