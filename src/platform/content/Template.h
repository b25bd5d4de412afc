#pragma once

#include "platform/math/Vec3.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

struct ComponentType;
class Template;

// A component of a template node: its registered type and its authored fields (the JSON
// object it was written as, already checked against the type's field table).
struct TemplateComponent {
    const ComponentType* type = nullptr;
    const nlohmann::json* fields = nullptr;  // owned by the Template's document
    std::string pointer;                     // where it stands in the file
};

// One object of a template. A node either describes an object itself or places an instance of
// another template (`placed`), whose root then takes this node's overrides. Unset values keep
// the default (active, layer 0, zero position and rotation, unit scale) or, for a placed
// template, that template's own value.
struct TemplateNode {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  // Euler degrees
    std::optional<Vec3> scale;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;

    const Template* placed = nullptr;
    std::string placedName;  // the name written in "template"
    std::string pointer;     // JSON pointer of this node in its file

    // The node that holds the components and children once placed templates are followed.
    const TemplateNode& Expanded() const;
    // The object name an instance gets: the outermost override along placed templates.
    const std::string& ObjectName() const;
};

// A parsed, validated object tree loaded from content. Owned by a TemplateLibrary (or a scene
// load) and never changed after loading.
class Template {
public:
    Template(std::string name, std::string file, std::shared_ptr<const nlohmann::json> document);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& GetName() const { return name_; }
    // The file it was loaded from, as messages name it.
    const std::string& GetFile() const { return file_; }
    const TemplateNode& GetRoot() const { return root_; }
    TemplateNode& GetRoot() { return root_; }
    // How deep an instance nests: its own levels and those of the templates it places, each
    // placed template counting as a level below the node that places it (the root alone is 0).
    int GetNestingDepth() const { return nestingDepth_; }
    void SetNestingDepth(int depth) { nestingDepth_ = depth; }

private:
    std::string name_;
    std::string file_;
    std::shared_ptr<const nlohmann::json> document_;  // keeps the component fields alive
    TemplateNode root_;
    int nestingDepth_ = 0;
};

}  // namespace Lumora
