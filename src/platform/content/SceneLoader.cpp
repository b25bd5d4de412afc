/*
 * Reads a scene file, checks it completely and only then replaces the objects of a world. Load and
 * Check share Prepare, which fills a Prepared with the parsed document and the nodes that point
 * into it; Check drops the result, while Load builds from it. Prepare works in stages: name, file,
 * JSON, top-level keys, object structure, then field values. The first three stop at their first
 * error, the later ones go on so that one run reports several.
 */
#include "platform/content/SceneLoader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/InstanceBuilder.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/content/TemplateParser.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace Lumora {

namespace {

using nlohmann::json;

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Tests explicit ASCII ranges, so other letters are refused, as are dots and slashes: "../a" fails
// at its first character.
bool SceneLoader::IsValidSceneName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                       c == '-' || c == '_';
        if (!allowed) return false;
    }
    return true;
}

// A scene read and checked, ready to build.
struct SceneLoader::Prepared {
    std::string file;
    std::shared_ptr<const json> document;  // the nodes' components point into it
    std::vector<TemplateNode> nodes;
};

bool SceneLoader::Check(std::string_view name, const TemplateLibrary& library, std::vector<ContentError>* errors) const {
    Prepared scene;
    return Prepare(name, library, scene, errors);
}

bool SceneLoader::Load(std::string_view name, World& world, const TemplateLibrary& library) const {
    // Declared before the batch and the builder, so it is destroyed after them and the JSON behind
    // the nodes' fields outlives both.
    Prepared scene;
    if (!Prepare(name, library, scene, nullptr)) return false;

    world.DestroyAllExceptPersistent();
    // Held until return, past WriteFields, so that nothing wakes with its fields still unset.
    World::Batch batch(world);
    InstanceBuilder builder(library.GetRegistry(), world,
                            [&library](std::string_view templateName) { return library.Find(templateName); });
    std::vector<GameObject*> built;
    built.reserve(scene.nodes.size());
    // All objects exist before the first field is written, since a reference may name an object
    // further down the list.
    for (const TemplateNode& node : scene.nodes) built.push_back(&builder.Build(node, scene.file, nullptr));
    builder.WriteFields(&built);
    return true;
}

bool SceneLoader::Prepare(std::string_view name, const TemplateLibrary& library, Prepared& scene,
                          std::vector<ContentError>* found) const {
    // Comes before the name is joined to folder_, so a refused name does not reach the file
    // system.
    if (!IsValidSceneName(name)) {
        const std::string message = "[Content] Refused scene name " + QuoteForMessage(name) +
                                    ": a scene name has only letters, digits, spaces, '-' and '_'";
        if (found) {
            ReportContentError(*found, ContentError{(folder_ / name).generic_string() + ".json", "", message});
        } else {
            Log::Error(message);
        }
        return false;
    }
    const std::filesystem::path path = folder_ / (std::string(name) + ".json");
    scene.file = path.generic_string();
    const std::string& file = scene.file;
    // Load passes no list; the checks still need one to write to, and this one is dropped on
    // return.
    std::vector<ContentError> discarded;
    std::vector<ContentError>& errors = found ? *found : discarded;
    // Returns false in every case, so it serves both `return fail(...)` and `ok = fail(...)`.
    auto fail = [&](const std::string& pointer, std::string message) {
        ReportContentError(errors, ContentError{file, pointer, std::move(message)});
        return false;
    };

    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("", "no such scene");
    std::string readError;
    std::optional<std::string> text = ReadTextFile(path, readError);
    if (!text) return fail("", readError);
    JsonParseError parseError;
    scene.document = ParseJsonDocument(*text, parseError);
    const std::shared_ptr<const json>& document = scene.document;
    if (!document) return fail(parseError.pointer, "malformed JSON: " + parseError.message);
    if (!document->is_object()) return fail("", "expected a scene object, got " + std::string(document->type_name()));

    bool ok = true;
    for (const auto& item : document->items()) {
        if (item.key() != "name" && item.key() != "objects") {
            ok = fail(JsonPointerChild("", item.key()), "unknown key " + QuoteForMessage(item.key()));
        }
    }
    auto sceneName = document->find("name");
    if (sceneName == document->end()) {
        ok = fail("", "missing \"name\"");
    } else if (!sceneName->is_string()) {
        ok = fail("/name", "expected the scene's name (a string), got " + std::string(sceneName->type_name()));
    } else if (sceneName->get_ref<const std::string&>() != name) {
        Log::Warning(file + ": /name: the scene calls itself " + QuoteForMessage(sceneName->get_ref<const std::string&>()));
    }
    auto objects = document->find("objects");
    if (objects != document->end() && !objects->is_array()) {
        ok = fail("/objects", "expected a list of objects, got " + std::string(objects->type_name()));
    }

    const auto findTemplate = [&library](std::string_view templateName) { return library.Find(templateName); };
    std::vector<TemplateNode>& nodes = scene.nodes;
    // A scene without "objects" is valid and has no nodes.
    if (ok && objects != document->end()) {
        TemplateParser parser(library.GetRegistry(), file, errors, findTemplate);
        // Sized once before parsing, so no node moves while the others are filled in.
        nodes.resize(objects->size());
        for (size_t i = 0; i < objects->size(); ++i) {
            if (!parser.ParseNode((*objects)[i], "/objects/" + std::to_string(i), nodes[i], false)) ok = false;
        }
        // Fields wait until every object has parsed, because a reference starting with '/' may
        // lead into any of them.
        if (ok) {
            std::vector<std::pair<std::string, std::string>> templateRefs;
            for (const TemplateNode& node : nodes) {
                if (!CheckFields(library.GetRegistry(), file, node, &nodes, findTemplate, errors, templateRefs)) ok = false;
            }
        }
    }
    return ok;
}

}  // namespace Lumora
