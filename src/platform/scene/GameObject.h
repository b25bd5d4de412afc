#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Lumora {

class World;

// A node of the scene tree: name, active flag, layer, transform, parent, children, components.
// Made and destroyed only through its World. An object is active in the hierarchy only when
// it and all its parents are active.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return world_; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Grandchild", for messages and logs.
    std::string GetPath() const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    GameObject* GetParent() const { return parent_; }
    // Keeps the world position, rotation and scale by default, as engines do.
    void SetParent(GameObject* parent, bool keepWorldTransform = true);
    const std::vector<GameObject*>& GetChildren() const { return children_; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    bool IsAncestorOf(const GameObject& other) const;

    // Child by relative path ("Visuals/Panel"); "" is this object. Destroyed objects are skipped.
    GameObject* FindChild(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    // Adds a component made elsewhere (templates build them from a registry).
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first component of type T (a class or an interface it implements), destroyed ones skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* match = c->As<T>()) return match;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* match = c->As<T>()) out.push_back(match);
        }
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
        GetComponents<T>(out);
        for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components_; }

    // Counted up whenever this object is deactivated (its own flag) or it or one of its
    // components is destroyed, so that the owner of the counter (a pool) learns that something it
    // lent may be back or gone without looking at every object. Shared: either may go first.
    void SetReleaseCounter(std::shared_ptr<uint64_t> counter) { releaseCounter_ = std::move(counter); }

private:
    friend class World;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    void MarkObjectDestroyed() { MarkDestroyed(); }
    void CountRelease() {
        if (releaseCounter_) ++*releaseCounter_;
    }

    World& world_;
    std::string name_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;  // survives scene loads (roots only)
    size_t storageIndex_ = 0;  // place in the world's object list
    std::shared_ptr<uint64_t> releaseCounter_;
};

}  // namespace Lumora
