/*
 * Lends instances of one template, treating an inactive object as free, so deactivating an
 * instance is all it takes to give it back. The constructor runs Init, which checks the name, the
 * template and the required component and then registers the pool; taking and filling try Init
 * again as long as it has not succeeded. Take looks for a free entry and otherwise has AddInstance
 * make one, which CreatePoolObjects also uses to fill the pool ahead of time. The counter behind
 * releases_, handed to each instance, tells Take whether it may skip entries it already knows to
 * be taken.
 */
#include "core/pool/Pool.h"

#include <algorithm>

#include "core/pool/PoolManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace Lumora {

Pool::Pool(const Template* templateObject) : Pool(templateObject, TemplateName(templateObject), nullptr, {}) {}

Pool::Pool(const Template* templateObject, std::string name) : Pool(templateObject, std::move(name), nullptr, {}) {}

Pool::Pool(const Template* templateObject, GameObject* objectsContainer)
    : Pool(templateObject, TemplateName(templateObject), objectsContainer, {}) {}

Pool::Pool(const Template* templateObject, std::string name, GameObject* objectsContainer)
    : Pool(templateObject, std::move(name), objectsContainer, {}) {}

// The other constructors end up here. hadContainer_ is stored separately because objectsContainer_
// reads as null once the container is destroyed, and IsOwnerGone must tell that from a pool that
// never had one.
Pool::Pool(const Template* templateObject, std::string name, GameObject* objectsContainer,
           PoolComponentRequirement requirement)
    : templateObject_(templateObject),
      objectsContainer_(objectsContainer),
      hadContainer_(objectsContainer != nullptr),
      name_(std::move(name)),
      requirement_(std::move(requirement)) {
    maxSize_ = 10;
    Init();
}

Pool::~Pool() { PoolManager::Unregister(this); }

std::string Pool::TemplateName(const Template* templateObject) {
    return templateObject ? templateObject->GetName() : std::string();
}

std::string Pool::TypeName(const std::type_info& type) {
    std::string name = type.name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with std::free. If demangling
    // fails, the raw type name is kept.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) name = demangled.get();
    constexpr std::string_view kNamespace = "Lumora::";
    if (name.starts_with(kNamespace)) name.erase(0, kNamespace.size());
    return name;
}

bool Pool::IsOwnerGone() const {
    if (hadContainer_) return !objectsContainer_.Get();
    // Without a container the instances are the only evidence, and a pool that has none yet cannot
    // be called gone.
    if (pooledObjects_.empty()) return false;
    return std::none_of(pooledObjects_.begin(), pooledObjects_.end(), [](const Entry& e) { return e.object.Get(); });
}

void Pool::Init() {
    if (inited_) return;
    if (name_.empty()) {
        Log::Error(
            "[Pool]: Pool initialization failed. A unique name (ID) must be provided. Please ensure the 'name' field "
            "is not empty before proceeding.");
        return;
    }
    if (PoolManager::HasPool(name_)) {
        // The pool of a scene being replaced is still registered until its owner goes at the end
        // of the frame; the new scene's pool of the same name takes over.
        if (IPool* existing = PoolManager::GetPoolByName(name_); existing && existing->IsOwnerGone()) {
            PoolManager::Unregister(existing);
        }
    }
    // Asked again because the takeover above may have freed the name; a pool whose owner still
    // exists keeps it.
    if (PoolManager::HasPool(name_)) {
        Log::Error("[Pool]: Pool initialization failed. A pool with the name '" + name_ +
                   "' already exists in the PoolManager. Please use a unique name for each pool to avoid conflicts.");
        return;
    }
    if (!templateObject_) {
        Log::Error("[Pool] Pool initialization failed. No template object is attached to the pool '" + name_ + "'.");
        return;
    }
    // Must follow the null check, as it reads the template. Testing here lets an unsuitable
    // template fail before an instance is made.
    if (requirement_.accepts && !TemplateHasRequiredComponent()) {
        Log::Error("[Pool] Pool initialization failed. The template object '" + templateObject_->GetName() +
                   "' of the pool '" + name_ + "' has no " + requirement_.typeName + " component.");
        return;
    }
    pooledObjects_.clear();
    // Registration waits until the checks have passed, so a failed Init leaves nothing in
    // PoolManager and can be repeated.
    PoolManager::AddPool(this);
    inited_ = true;
}

bool Pool::TemplateHasRequiredComponent() const {
    for (const TemplateComponent& component : templateObject_->GetRoot().Expanded().components) {
        // The type's probe object stands in for a real component, so the same predicate works on a
        // template and on a live instance.
        if (component.type && requirement_.accepts(component.type->Probe())) return true;
    }
    return false;
}

Component* Pool::FindRequiredComponent(GameObject& object) const {
    for (const auto& component : object.GetComponents()) {
        if (!component->IsDestroyed() && requirement_.accepts(*component)) return component.get();
    }
    return nullptr;
}

bool Pool::EntryExists(const Entry& entry) const {
    if (!entry.object) return false;
    // With a requirement, an entry whose object still exists but whose component is destroyed
    // counts as gone too.
    return !requirement_.accepts || entry.component;
}

GameObject* Pool::GetPooledObject() { return Take().object; }

Component* Pool::TakeComponent() { return Take().component; }

Pool::Taken Pool::Take() {
    if (!inited_) Init();
    if (!inited_) return {};
    // The entries a scan skips were taken and alive, and none was given back or destroyed since.
    const size_t start = knownAt_ == *releases_ ? std::min(knownTaken_, pooledObjects_.size()) : 0;
    size_t firstGone = pooledObjects_.size();
    // Remembered only when nothing was given back or destroyed meanwhile (callbacks may).
    auto remember = [&](size_t taken, uint64_t before) {
        // With entry 1 gone and entry 3 just lent, taken is 4 but knownTaken_ becomes 1, so the
        // next scan meets the gone entry again.
        knownTaken_ = std::min(taken, firstGone);
        knownAt_ = *releases_ == before ? std::optional<uint64_t>(before) : std::nullopt;
    };
    for (size_t i = start; i < pooledObjects_.size(); ++i) {
        const Entry& entry = pooledObjects_[i];
        if (!EntryExists(entry)) {
            Log::Error("[Pool]: A pooled object (" + name_ +
                       ") was destroyed externally. This may indicate that an object was not properly returned to the "
                       "pool, or its parent object was destroyed. Please review your object management logic to "
                       "prevent unintended object destruction.");
            firstGone = std::min(firstGone, i);  // logged again by the next take, as a full scan would
            continue;
        }
        GameObject* object = entry.object.Get();
        if (object->IsActiveSelf()) continue;
        // Read both before activating: OnEnable callbacks may add to this pool.
        Taken taken{object, entry.component.Get()};
        const uint64_t before = *releases_;
        object->SetActive(true);
        remember(i + 1, before);
        return taken;
    }
    // A capped pool that is full yields nothing instead of growing, so callers must expect null.
    if (capSize_ && pooledObjects_.size() >= static_cast<size_t>(maxSize_)) return {};
    const uint64_t before = *releases_;
    Taken added = AddInstance(true);
    // The scan found no free entry and the new one is last, so the whole list can be remembered as
    // taken.
    if (added.object) remember(pooledObjects_.size(), before);
    return added;
}

Pool::Taken Pool::AddInstance(bool active) {
    if (!inited_) Init();
    if (!inited_) return {};
    World* world = PoolManager::GetWorld();
    const TemplateLibrary* library = PoolManager::GetTemplateLibrary();
    if (!world || !library) {
        Log::Error("[Pool] Pool '" + name_ +
                   "' cannot create objects: PoolManager::Init has not been given a world and a template library.");
        return {};
    }
    // The position the instance is expected to get serves as its number in the name; after Clear
    // the numbering starts at 0 again.
    const int index = static_cast<int>(pooledObjects_.size());
    GameObject* object = nullptr;
    {
        // An instance made inactive wakes only when it is first taken.
        World::Batch batch(*world);
        object = library->Instantiate(*templateObject_, *world, objectsContainer_.Get());
        if (!object) return {};
        object->SetName(PoolManager::FormatName(name_, index));
        object->SetReleaseCounter(releases_);
        object->SetActive(active);
    }
    Component* component = nullptr;
    if (requirement_.accepts) {
        component = FindRequiredComponent(*object);
        if (!component) {
            // Checked on the template, so only a component that removed itself gets here.
            Log::Error("[Pool] The new instance of the pool '" + name_ + "' has no " + requirement_.typeName +
                       " component.");
            // The instance is not in pooledObjects_ yet, so Clear would never reach it; it has to
            // be destroyed here.
            world->Destroy(*object);
            return {};
        }
    }
    pooledObjects_.push_back(Entry{Ref<GameObject>(object), Ref<Component>(component)});
    return {object, component};
}

void Pool::CreatePoolObjects(int count) {
    if (!inited_) Init();
    if (!inited_) return;
    // The count is a total, not an increment: a pool of 3 asked for 5 adds 2. A negative count is
    // taken as 0, because cast to size_t it would become huge.
    while (pooledObjects_.size() < static_cast<size_t>(count < 0 ? 0 : count)) {
        // Stopping at the first failure keeps the loop from running forever, since the size would
        // no longer grow.
        if (!AddInstance(false).object) return;
    }
}

void Pool::ReturnToPoolEverything(bool resetParent) {
    if (!inited_) return;
    // By index: OnDisable callbacks may add instances.
    for (size_t i = 0; i < pooledObjects_.size(); ++i) {
        GameObject* object = pooledObjects_[i].object.Get();
        if (!object) continue;
        object->SetActive(false);
        if (resetParent) {
            GameObject* container = objectsContainer_.Get();
            // Falls back to the manager's default container when the pool has none or its own was
            // destroyed.
            object->SetParent(container ? container : PoolManager::DefaultContainer());
        }
    }
}

void Pool::Clear() {
    if (!inited_) return;
    for (const Entry& entry : pooledObjects_) {
        if (GameObject* object = entry.object.Get()) object->GetWorld().Destroy(*object);
    }
    // inited_ stays true and the name stays registered, so the next take simply creates new
    // instances.
    pooledObjects_.clear();
}

}  // namespace Lumora
