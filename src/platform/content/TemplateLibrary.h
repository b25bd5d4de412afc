#pragma once

#include "platform/content/ContentError.h"
#include "platform/content/Template.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class ComponentRegistry;
class GameObject;
class World;

// Every template of the game by name. A file holds one template object or an array of them;
// a template's "name" is both its key here and the name of its root object:
//
//     { "name": "Gate Numerical", "layer": 10,
//       "components": [ { "type": "NumericalGateBehavior", "valueText": "Visuals/Panel/Value:Text" } ],
//       "children": [ { "name": "Visuals", "children": [ ... ] },
//                     { "template": "Gate Frame", "name": "Frame", "position": [0, 1, 0] } ] }
//
// A node is name, active (true), layer (0), position, rotation (Euler degrees), scale,
// components and children; or "template" plus overrides of name, active, layer and the
// transform, to place an instance of another template. A reference field holds a path from
// the template's root ("Visuals/Panel"), optionally ":Type" for a component ("Visuals:Text",
// ":BoxCollider" for the root's own), "" or null for none.
//
// Loading checks everything before a template is accepted; each problem is logged as
// "<file>: <JSON pointer>: <what is wrong>" and returned, and only the templates at fault
// (and those that use them) are left out. The registry must outlive the library; templates
// live as long as the library.
class TemplateLibrary {
public:
    explicit TemplateLibrary(const ComponentRegistry& registry);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // Every *.json below `folder`, recursively, in path order, as one load: templates may place
    // and name templates of other files of the same load or of earlier loads.
    ContentResult LoadFolder(const std::filesystem::path& folder);
    // One file, as its own load.
    ContentResult LoadFile(const std::filesystem::path& file);
    // One document; `file` is the name messages give it.
    ContentResult LoadText(const std::string& file, std::string_view text);

    const Template* Find(std::string_view name) const;
    size_t Count() const { return templates_.size(); }
    const ComponentRegistry& GetRegistry() const { return registry_; }

    // Builds a fresh object tree of the template under `parent` (a root when null) and returns
    // its root. Every component's fields, references resolved on this instance, are written
    // before any component of the tree gets Awake or OnEnable. Null (with an error) when the
    // parent is destroyed.
    GameObject* Instantiate(const Template& source, World& world, GameObject* parent = nullptr) const;
    // The same by template name; null with an error when there is no such template.
    GameObject* Instantiate(std::string_view name, World& world, GameObject* parent = nullptr) const;

private:
    struct Source {
        std::string file;
        std::string text;
        std::string readError;  // set when the file could not be read
    };
    ContentResult LoadSources(std::vector<Source> sources);

    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace Lumora
