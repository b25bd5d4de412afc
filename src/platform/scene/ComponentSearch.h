#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Lumora {

// The components of class T in a world's tree, kept between calls: the tree is searched again
// only after it changed shape (World::HierarchyVersion), not when objects are merely activated or
// deactivated, so a caller that looks every frame pays for a search only now and then. What it
// gives is what GetComponentsInChildren<T> over the roots gives, in the same order.
template <class T>
class ComponentSearch {
    static_assert(std::is_base_of_v<Component, T>, "searches find components");

public:
    // Calls fn(T&) for each one on an object active in the hierarchy, in tree order.
    template <class Fn>
    void ForEachActive(World& world, Fn&& fn) {
        Update(world);
        for (const Ref<T>& ref : found_) {
            if (T* component = Active(ref)) fn(*component);
        }
    }

    // The first on an object active in the hierarchy, or null.
    T* FirstActive(World& world) {
        Update(world);
        for (const Ref<T>& ref : found_) {
            if (T* component = Active(ref)) return component;
        }
        return nullptr;
    }

private:
    static T* Active(const Ref<T>& ref) {
        T* component = ref.Get();
        return component && component->GetGameObject().IsActiveInHierarchy() ? component : nullptr;
    }

    void Update(World& world) {
        if (world_ == &world && version_ == world.HierarchyVersion()) return;
        scratch_.clear();
        for (GameObject* root : world.GetRoots()) root->GetComponentsInChildren<T>(scratch_, true);
        found_.assign(scratch_.begin(), scratch_.end());
        world_ = &world;
        version_ = world.HierarchyVersion();
    }

    const World* world_ = nullptr;
    uint64_t version_ = 0;
    // Weak handles: the version already says when one could have gone, these make sure of it.
    std::vector<Ref<T>> found_;
    std::vector<T*> scratch_;
};

}  // namespace Lumora
