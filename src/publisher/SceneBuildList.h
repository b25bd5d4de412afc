#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Lumora {

class World;

// The scenes in build order, from content/scenes/BuildList.json: { "scenes": ["Splash", "Policy",
// "Game"] }. Build index 0 is the scene a launch starts at; the publisher's screens load scenes
// by index through it (the agreement loads index 2, the level loader the stored numbers).
struct SceneBuildList {
    static constexpr const char* kFileName = "scenes/BuildList.json";

    std::vector<std::string> scenes;

    // A missing file gives an empty list (a content folder of the game alone, which starts at
    // "Game"); a broken one is logged ("<file>: <pointer>: <problem>") and gives an empty list; a
    // name that is no valid scene name is logged and left out.
    static SceneBuildList Load(const std::filesystem::path& contentFolder);
    static SceneBuildList FromText(const std::string& file, const std::string& text);

    // The scene a launch starts at; "Game" when the list is empty.
    std::string First() const;
    // The name at a build index, or empty.
    std::string NameAt(long long buildIndex) const;

    // Loads the scene at `buildIndex` of the world's engine's list. False, logged, for an index
    // outside the list, a world without an engine or a scene that does not load.
    static bool LoadScene(World& world, long long buildIndex);
};

}  // namespace Lumora
