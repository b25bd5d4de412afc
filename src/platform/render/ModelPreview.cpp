/*
 * Builds a meshes-only copy of a template and fits it to a given size. BuildNode first walks the
 * template, creating objects and components and queueing each component with the source of its
 * fields. The fields are read in a second pass, once the whole tree stands. GrowBounds then
 * measures the finished tree, which needs the mesh names from that pass, and the result sets the
 * scale and position of a wrapper root.
 */
#include "platform/render/ModelPreview.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/JsonValueReader.h"
#include "platform/content/Template.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralPose.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Lumora {
namespace {

// Compares exact types, so a class derived from one of these three would be left out.
bool IsShown(const ComponentType& type) {
    return type.type == std::type_index(typeid(MeshRenderer)) || type.type == std::type_index(typeid(ProceduralPose)) ||
           type.type == std::type_index(typeid(Animator));
}

// A node's values once placed templates are followed: the outermost override wins.
struct NodeValues {
    bool active = true;
    Vec3 position = Vec3::Zero();
    Vec3 rotation = Vec3::Zero();
    Vec3 scale = Vec3::One();
};

// Walks from the placing node inwards through the roots of placed templates, and the first value
// found for each field stays. A node with position (0, 0, 2) and no scale, placing a template
// whose root has position (5, 0, 0) and scale 2, gives position (0, 0, 2) and scale 2.
NodeValues ValuesOf(const TemplateNode& node) {
    std::optional<bool> active;
    std::optional<Vec3> position, rotation, scale;
    for (const TemplateNode* n = &node; n; n = n->placed ? &n->placed->GetRoot() : nullptr) {
        if (!active) active = n->active;
        if (!position) position = n->position;
        if (!rotation) rotation = n->rotation;
        if (!scale) scale = n->scale;
    }
    return {active.value_or(true), position.value_or(Vec3::Zero()), rotation.value_or(Vec3::Zero()),
            scale.value_or(Vec3::One())};
}

// The file that holds a node's components, for messages.
const std::string& FileOf(const TemplateNode& node, const std::string& outer) {
    // When placements are nested the innermost template's file wins, since the walk ends at the
    // node that places nothing further.
    const std::string* file = &outer;
    for (const TemplateNode* n = &node; n->placed; n = &n->placed->GetRoot()) file = &n->placed->GetFile();
    return *file;
}

// One component waiting for its fields. The pointers are borrowed from the world and the
// templates, so both must outlive the list.
struct Pending {
    Component* component;
    const TemplateComponent* source;
    GameObject* scopeRoot;
    const std::string* file;
};

void BuildNode(const TemplateNode& node, const std::string& file, World& world, GameObject& parent,
               GameObject* scopeRoot, std::vector<Pending>& pending) {
    const NodeValues values = ValuesOf(node);
    // Returns before creating anything, so an inactive node's children are skipped too and do not
    // affect the measured size.
    if (!values.active) return;
    GameObject& built = world.CreateObject(node.ObjectName(), &parent);
    Transform& transform = built.GetTransform();
    transform.SetLocalPosition(values.position);
    transform.SetLocalEulerAngles(values.rotation);
    transform.SetLocalScale(values.scale);
    // A placed template's paths start at its own root, as they do in a real instance.
    if (!scopeRoot || node.placed) scopeRoot = &built;
    // Children get this file as their outer one, so messages about them name the template they are
    // written in.
    const std::string& bodyFile = FileOf(node, file);
    const TemplateNode& body = node.Expanded();
    for (const TemplateComponent& source : body.components) {
        // Components with no type are skipped along with those a preview does not show.
        if (!source.type || !IsShown(*source.type)) continue;
        Component& component = built.AddComponent(source.type->create());
        pending.push_back({&component, &source, scopeRoot, &bodyFile});
    }
    for (const TemplateNode& child : body.children) BuildNode(child, bodyFile, world, built, scopeRoot, pending);
}

// Half the unscaled height: cylinders and capsules are 2 units tall, the other meshes are measured
// as 1.
float HalfHeightOf(std::string_view mesh) { return mesh == "cylinder" || mesh == "capsule" ? 1.0f : 0.5f; }

// The box around every mesh, in the space of `root`'s parent (root's own transform included).
void GrowBounds(const GameObject& object, const Vec3& position, const Quat& rotation, const Vec3& scale, Vec3& low,
                Vec3& high) {
    if (const MeshRenderer* mesh = object.GetComponent<MeshRenderer>()) {
        // A capsule scaled by (1, 2, 1) gives half sizes (0.5, 2, 0.5), so it stands 4 units tall.
        const Vec3 half{0.5f * scale.x, HalfHeightOf(mesh->GetMesh()) * scale.y, 0.5f * scale.z};
        for (int corner = 0; corner < 8; ++corner) {
            // Bits 0, 1 and 2 of the index pick the signs of x, y and z: corner 5 is +x, -y, +z.
            // All eight are needed because rotation can make any of them the outermost.
            const Vec3 local{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z};
            const Vec3 p = position + rotation * local;
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    }
    // Children are visited even when the object has no mesh, since its transform still places
    // theirs.
    for (const GameObject* child : object.GetChildren()) {
        const Transform& t = child->GetTransform();
        const Vec3 s = t.GetLocalScale();
        const Vec3 p = t.GetLocalPosition();
        // Scales are applied along the parent's axes, as the renderer's matrices do for the
        // unrotated parts primitive figures are made of.
        GrowBounds(*child, position + rotation * Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z},
                   rotation * t.GetLocalRotation(), Vec3{s.x * scale.x, s.y * scale.y, s.z * scale.z}, low, high);
    }
}

}  // namespace

GameObject* BuildModelPreview(const Template& source, const ComponentRegistry& registry, World& world,
                              GameObject& parent, float size) {
    if (parent.IsDestroyed()) return nullptr;
    GameObject* root = nullptr;
    {
        World::Batch batch(world);
        std::vector<Pending> pending;
        // This extra root carries the fitting scale and offset, so the template's own root keeps
        // its authored transform beneath it.
        root = &world.CreateObject(source.GetName() + " Preview", &parent);
        BuildNode(source.GetRoot(), source.GetFile(), world, *root, nullptr, pending);
        // Runs after the whole tree is built, so reading a field can find objects that come later
        // in the template.
        for (const Pending& entry : pending) {
            ReadContext context(registry, *entry.file);
            context.instantiating = true;
            context.objectRoot = entry.scopeRoot;
            ReadComponentFields(context, *entry.source, entry.source->type->fieldOwner(*entry.component));
        }
    }
    constexpr float kBig = std::numeric_limits<float>::max();
    // The box starts inside out, so the first corner sets both ends. If no mesh is found it stays
    // that way, which the low.x > high.x test below detects.
    Vec3 low{kBig, kBig, kBig};
    Vec3 high{-kBig, -kBig, -kBig};
    GrowBounds(*root, Vec3::Zero(), Quat::Identity(), Vec3::One(), low, high);
    const float extent = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
    // A zero extent, as when every mesh is scaled to nothing, must also stop here, before the
    // division by it.
    if (low.x > high.x || extent <= 0.0f) {
        world.Destroy(*root);
        return nullptr;
    }
    const float k = size / extent;
    root->GetTransform().SetLocalScale(Vec3{k, k, k});
    // The offsets are scaled by k because the root's scale applies to the box as well. For x from
    // -1 to 3, y from -2 to 6 and size 1, the extent is 8 and k is 0.125: x moves by -0.125 to
    // centre the box, and y by 0.25 to bring its bottom to 0.
    root->GetTransform().SetLocalPosition(Vec3{-0.5f * (low.x + high.x) * k, -low.y * k, -0.5f * (low.z + high.z) * k});
    return root;
}

}  // namespace Lumora
