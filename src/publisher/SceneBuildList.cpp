/*
 * Turns the JSON build list into scene names and loads a scene by its index in that list. Load
 * reads the file and hands its text to FromText, which parses and checks it. LoadScene runs Load
 * again on each call, so it goes by the file as it is at that moment.
 */
#include "publisher/SceneBuildList.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <system_error>

namespace Lumora {

SceneBuildList SceneBuildList::FromText(const std::string& file, const std::string& text) {
    SceneBuildList list;
    auto report = [&](const std::string& pointer, const std::string& message) {
        Log::Error(ContentError{file, pointer, message}.ToString());
    };
    std::string error;
    std::shared_ptr<const nlohmann::json> document = ParseJsonDocument(text, error);
    if (!document) {
        report("", error);
        return list;
    }
    auto scenes = document->is_object() ? document->find("scenes") : document->end();
    // The order of these tests matters: scenes may be dereferenced only once it is known not to be
    // end().
    if (!document->is_object() || scenes == document->end() || !scenes->is_array()) {
        // An empty pointer stands for the whole document, "/scenes" for the member that is absent
        // or not a list.
        report(document->is_object() ? "/scenes" : "", "expected a list of scene names");
        return list;
    }
    for (size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& name = (*scenes)[i];
        if (!name.is_string() || !SceneLoader::IsValidSceneName(name.get<std::string>())) {
            report(JsonPointerChild("/scenes", i), "expected a scene name (letters, digits, spaces, '-', '_')");
            // Leaving an entry out moves the later ones down: ["Splash", 5, "Game"] gives two
            // names, with "Game" at build index 1.
            continue;
        }
        list.scenes.push_back(name.get<std::string>());
    }
    return list;
}

SceneBuildList SceneBuildList::Load(const std::filesystem::path& contentFolder) {
    const std::filesystem::path path = contentFolder / kFileName;
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a path that cannot be checked
    // counts as a missing file.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, error);
    if (!text) {
        Log::Error(ContentError{path.generic_string(), "", error}.ToString());
        return {};
    }
    return FromText(path.generic_string(), *text);
}

std::string SceneBuildList::First() const { return scenes.empty() ? "Game" : scenes.front(); }

std::string SceneBuildList::NameAt(long long buildIndex) const {
    // The range is tested in long long before the cast to size_t, so a negative index cannot turn
    // into a huge one. With three scenes, 0 to 2 pass and 3 gives an empty name.
    if (buildIndex < 0 || buildIndex >= static_cast<long long>(scenes.size())) return {};
    return scenes[static_cast<size_t>(buildIndex)];
}

bool SceneBuildList::LoadScene(World& world, long long buildIndex) {
    Engine* engine = Engine::Of(world);
    if (!engine) {
        Log::Error("[Scenes]: no engine to load build index " + std::to_string(buildIndex));
        return false;
    }
    const SceneBuildList list = Load(engine->GetSettings().contentFolder);
    const std::string name = list.NameAt(buildIndex);
    if (name.empty()) {
        Log::Error("[Scenes]: no scene at build index " + std::to_string(buildIndex) + " (" + kFileName + " lists " +
                   std::to_string(list.scenes.size()) + ")");
        return false;
    }
    return engine->LoadScene(name);
}

}  // namespace Lumora
