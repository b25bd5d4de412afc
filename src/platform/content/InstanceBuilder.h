#pragma once

// Internal to the content module: builds object trees from template nodes.

#include "platform/content/Template.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Lumora {

class Component;
class ComponentRegistry;
class GameObject;
class World;

// Builds objects and attaches default-made components first, then writes every component's
// fields, so that a reference may point at any object of the tree, built before or after it.
// Callers hold a World::Batch around both steps so that nothing wakes with fields unset.
class InstanceBuilder {
public:
    InstanceBuilder(const ComponentRegistry& registry, World& world,
                    std::function<const Template*(std::string_view)> findTemplate);

    // `file` names the node's file in messages (nothing should go wrong: the node was checked).
    GameObject& Build(const TemplateNode& node, const std::string& file, GameObject* parent);
    // Writes the fields of everything built so far. `sceneObjects` lets scene objects use
    // paths that start at the scene ("/Canvas/Menu").
    void WriteFields(const std::vector<GameObject*>* sceneObjects = nullptr);

private:
    struct PendingFields {
        Component* component;
        const TemplateComponent* source;
        GameObject* scopeRoot;  // root of the template instance the component belongs to
        const std::string* file;
    };

    GameObject& BuildNode(const TemplateNode& node, const std::string& file, GameObject* parent, GameObject* scopeRoot);

    const ComponentRegistry& registry_;
    World& world_;
    std::function<const Template*(std::string_view)> findTemplate_;
    std::vector<PendingFields> pending_;
};

}  // namespace Lumora
