#pragma once

namespace Lumora {

class ComponentRegistry;
class GameObject;
class Template;
class World;

// A look-alike of a template, for showing what something is without making one: the template's
// active objects with their transforms and only their meshes (MeshRenderer, and ProceduralPose
// and Animator so that authored poses hold), none of its behaviours, colliders, texts or
// particles. It is built under `parent`, scaled so that its largest extent (height, width or
// depth) is `size` units of the parent, centred on the parent's origin and standing on it.
// Returns its root, or null (nothing built) when the parent is destroyed or the template shows
// no mesh.
GameObject* BuildModelPreview(const Template& source, const ComponentRegistry& registry, World& world,
                              GameObject& parent, float size = 1.0f);

}  // namespace Lumora
