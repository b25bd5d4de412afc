/*
 * Keeps the tree's parent links and child lists in step with the cached activeInHierarchy_ flag,
 * leaving activation, deactivation and unlinking to the world. SetActive and SetParent both end in
 * UpdateActiveInHierarchy, which calls the world only when the wanted state differs from the
 * cached one. Sibling order is the order of the parent's children_, or of the world's roots for an
 * object without a parent.
 */
#include "platform/scene/GameObject.h"

#include "platform/log/Assert.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Lumora {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::GetPath() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    activeSelf_ = active;
    // Counted when the object's own flag goes off, even if an inactive parent had already made it
    // inactive.
    if (!active) CountRelease();
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    // Reads the parent's cached flag rather than walking up, so the parent must be up to date
    // before its children are checked.
    bool shouldBeActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (shouldBeActive == activeInHierarchy_) return;
    if (shouldBeActive) {
        world_.ActivateTree(*this);
    } else {
        world_.DeactivateTree(*this);
    }
}

bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const GameObject* p = other.parent_; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldTransform) {
    if (parent == parent_) return;
    const bool makesCycle = parent == this || (parent && IsAncestorOf(*parent));
    LUMORA_ASSERT(!makesCycle, "Cannot parent \"" + GetPath() + "\" under itself or one of its children");
    if (makesCycle) return;
    const bool otherWorld = parent && &parent->world_ != &world_;
    LUMORA_ASSERT(!otherWorld, "Cannot parent \"" + GetPath() + "\" under an object of another world");
    if (otherWorld) return;
    // Read before relinking, because afterwards the same getters would work through the new
    // parent.
    Vec3 position = transform_.GetPosition();
    Quat rotation = transform_.GetRotation();
    Vec3 scale = transform_.GetLossyScale();

    world_.DetachFromParent(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        persistent_ = false;
    } else {
        world_.roots_.push_back(this);
    }

    if (keepWorldTransform) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        Vec3 parentScale = parent ? parent->transform_.GetLossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 gives a local 0.5; where the parent scale
        // is 0 the world value is used, avoiding a division by zero.
        auto ratio = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.SetLocalScale({ratio(scale.x, parentScale.x), ratio(scale.y, parentScale.y),
                                  ratio(scale.z, parentScale.z)});
    }
    // Done last, so whatever runs on activation sees the new parent and pose.
    UpdateActiveInHierarchy();
}

size_t GameObject::GetSiblingIndex() const {
    const std::vector<GameObject*>& siblings = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<size_t>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(size_t index) {
    std::vector<GameObject*>& siblings = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    world_.HierarchyChanged();
    siblings.erase(it);
    // Clamped after the erase: among three siblings the last place is 2, which is also where
    // SIZE_MAX ends up.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        // Takes the first live match and does not go back to a same-named sibling if the rest of
        // the path fails below it.
        const GameObject* next = nullptr;
        for (const GameObject* child : current->children_) {
            if (!child->IsDestroyed() && child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.class_ = &world_.ClassOf(c);
    world_.HierarchyChanged();
    components_.push_back(std::move(component));
    if (IsDestroyed()) {
        // Too late to live: it goes with its object at the end of the frame.
        c.MarkComponentDestroyed();
        return;
    }
    // Told last, when the component already has its owner and class and is in components_.
    world_.OnComponentAttached(c);
}

}  // namespace Lumora
