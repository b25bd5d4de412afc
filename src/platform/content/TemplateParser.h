#pragma once

// Internal to the content module: reads the object structure of templates and scenes.

#include "platform/content/ContentError.h"
#include "platform/content/Template.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora {

class ComponentRegistry;

// Reads nodes (name, active, layer, transform, components with their types, children, placed
// templates) and reports every problem it finds. Component fields are checked afterwards,
// once every tree they may point into is known (see CheckFields).
class TemplateParser {
public:
    TemplateParser(const ComponentRegistry& registry, std::string file, std::vector<ContentError>& errors,
                   std::function<const Template*(std::string_view)> findTemplate);

    // `value` must live in the document the template keeps. A node that does not place a
    // template needs a name; so does any node with requireName (a template's root).
    bool ParseNode(const nlohmann::json& value, const std::string& pointer, TemplateNode& out, bool requireName);

    // A template placed by a node parsed so far.
    struct Placement {
        std::string name;     // the template it places
        std::string pointer;  // of the node's "template"
        int depth = 0;        // of the node in its tree (the root is 0)
    };
    const std::vector<Placement>& Placed() const { return placed_; }
    // The deepest node parsed so far (the root is 0).
    int MaxDepth() const { return maxDepth_; }

    // Deeper trees than this are not authored by hand; the limit keeps a broken or hostile file
    // from exhausting the stack of whatever walks a tree. A placed template counts as a level
    // of its own below the node that places it.
    static constexpr int kMaxNodeDepth = 100;

private:
    bool ParseNodeAt(const nlohmann::json& value, const std::string& pointer, TemplateNode& out, bool requireName,
                     int depth);
    bool Error(const std::string& pointer, std::string message);

    const ComponentRegistry& registry_;
    std::string file_;
    std::vector<ContentError>& errors_;
    std::function<const Template*(std::string_view)> findTemplate_;
    std::vector<Placement> placed_;
    int maxDepth_ = 0;
};

// Checks the fields of every component a tree describes itself (placed templates were checked
// when they loaded). `templateRefs` collects the template names its TemplateRef fields name.
bool CheckFields(const ComponentRegistry& registry, const std::string& file, const TemplateNode& root,
                 const std::vector<TemplateNode>* sceneNodes,
                 const std::function<const Template*(std::string_view)>& findTemplate,
                 std::vector<ContentError>& errors, std::vector<std::pair<std::string, std::string>>& templateRefs);

}  // namespace Lumora
