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

    // Template names placed by the nodes parsed so far, with the pointer of each "template".
    const std::vector<std::pair<std::string, std::string>>& Placed() const { return placed_; }

private:
    bool ParseNodeAt(const nlohmann::json& value, const std::string& pointer, TemplateNode& out, bool requireName,
                     int depth);
    bool Error(const std::string& pointer, std::string message);

    const ComponentRegistry& registry_;
    std::string file_;
    std::vector<ContentError>& errors_;
    std::function<const Template*(std::string_view)> findTemplate_;
    std::vector<std::pair<std::string, std::string>> placed_;
};

// Checks the fields of every component a tree describes itself (placed templates were checked
// when they loaded). `templateRefs` collects the template names its TemplateRef fields name.
bool CheckFields(const ComponentRegistry& registry, const std::string& file, const TemplateNode& root,
                 const std::vector<TemplateNode>* sceneNodes,
                 const std::function<const Template*(std::string_view)>& findTemplate,
                 std::vector<ContentError>& errors, std::vector<std::pair<std::string, std::string>>& templateRefs);

}  // namespace Lumora
