/*
 * Turns template nodes into live objects in two steps, because a reference can be resolved only
 * once its target exists. Build walks the nodes, creates objects with default-made components and
 * queues one entry per component. WriteFields then goes through that queue and reads the authored
 * fields into the components, so it has to follow the Build calls it completes.
 */
#include "platform/content/InstanceBuilder.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/JsonValueReader.h"
#include "platform/scene/World.h"

namespace Lumora {

InstanceBuilder::InstanceBuilder(const ComponentRegistry& registry, World& world,
                                 std::function<const Template*(std::string_view)> findTemplate)
    : registry_(registry), world_(world), findTemplate_(std::move(findTemplate)) {}

GameObject& InstanceBuilder::Build(const TemplateNode& node, const std::string& file, GameObject* parent) {
    return BuildNode(node, file, parent, nullptr);
}

GameObject& InstanceBuilder::BuildNode(const TemplateNode& node, const std::string& file, GameObject* parent,
                                       GameObject* scopeRoot) {
    GameObject* built = nullptr;
    if (node.placed) {
        // The placed template's root starts a scope of its own: its paths are relative to it.
        built = &BuildNode(node.placed->GetRoot(), node.placed->GetFile(), parent, nullptr);
        // A placing node overrides only what it sets itself, here and in the layer and transform
        // lines below. A node that places nothing gets defaults there instead.
        if (node.name) built->SetName(*node.name);
        if (node.active) built->SetActive(*node.active);
    } else {
        built = &world_.CreateObject(node.name.value_or(std::string()), parent);
        // Before any component is attached, so that nothing below an inactive node wakes.
        if (!node.active.value_or(true)) built->SetActive(false);
        // The first plain node of a template becomes the scope for the components below it, except
        // those inside a further placed template.
        if (!scopeRoot) scopeRoot = built;
        for (const TemplateComponent& source : node.components) {
            Component& component = built->AddComponent(source.type->create());
            // The entry holds addresses, not copies: the nodes and the file string must outlive
            // WriteFields.
            pending_.push_back(PendingFields{&component, &source, scopeRoot, &file});
        }
        for (const TemplateNode& child : node.children) BuildNode(child, file, built, scopeRoot);
    }
    Transform& transform = built->GetTransform();
    if (node.layer || !node.placed) built->SetLayer(node.layer.value_or(0));
    if (node.position || !node.placed) transform.SetLocalPosition(node.position.value_or(Vec3::Zero()));
    if (node.rotation || !node.placed) transform.SetLocalEulerAngles(node.rotation.value_or(Vec3::Zero()));
    if (node.scale || !node.placed) transform.SetLocalScale(node.scale.value_or(Vec3::One()));
    return *built;
}

void InstanceBuilder::WriteFields(const std::vector<GameObject*>* sceneObjects) {
    for (const PendingFields& entry : pending_) {
        if (entry.component->IsDestroyed()) continue;
        ReadContext context(registry_, *entry.file);
        context.findTemplate = findTemplate_;
        context.instantiating = true;
        context.objectRoot = entry.scopeRoot;
        context.sceneObjects = sceneObjects;
        ReadComponentFields(context, *entry.source, entry.source->type->fieldOwner(*entry.component));
    }
    // A later Build and WriteFields round must not write these components again.
    pending_.clear();
}

}  // namespace Lumora
