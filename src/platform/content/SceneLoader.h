#pragma once

#include "platform/content/ContentError.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Lumora {

class TemplateLibrary;
class World;

// Loads scenes by name from `<folder>/<name>.json`:
//
//     { "name": "Game", "objects": [ { "name": "Game Controller", "components": [ ... ] },
//                                    { "template": "Main Canvas" } ] }
//
// Objects are template nodes. A reference in a scene object's component is a path from that
// object, as in a template, or starts with '/' to name another object of the scene
// ("/Canvas/Menu:UIPage").
class SceneLoader {
public:
    explicit SceneLoader(std::filesystem::path folder = "content/scenes");

    // Checks the whole scene first; only then destroys every object not marked persistent and
    // builds the scene's objects (fields set before anything wakes). On a missing, broken or
    // badly named scene it logs the errors, leaves the world as it was and returns false.
    bool Load(std::string_view name, World& world, const TemplateLibrary& library) const;

    // The same checks without touching any world (for content validation); problems are logged,
    // and added to `errors` when given.
    bool Check(std::string_view name, const TemplateLibrary& library, std::vector<ContentError>* errors = nullptr) const;

    // Letters, digits, spaces, '-' and '_' only, so that a name never reaches another folder.
    static bool IsValidSceneName(std::string_view name);

private:
    struct Prepared;
    bool Prepare(std::string_view name, const TemplateLibrary& library, Prepared& scene,
                 std::vector<ContentError>* errors) const;

    std::filesystem::path folder_;
};

}  // namespace Lumora
