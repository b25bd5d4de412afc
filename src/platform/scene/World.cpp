/*
 * Runs a world of objects and components: creation, waking, frame callbacks, destruction and
 * lookup by name. An attached component is woken at once or when the outermost batch ends, is
 * started once enabled, and only then gets a due mask that lets the tick passes call it. Destroy
 * only marks and queues; ProcessDestroyed calls OnDisable, then OnDestroy, and then frees the
 * memory, normally at the end of Step. Callbacks can change the lists being walked, so those loops
 * go by index, and ticking slots are emptied first and compacted later.
 */
#include "platform/scene/World.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace Lumora {

namespace {

// Each world counts its hierarchy versions from its own base, so that a search kept for a world
// that is gone never matches a new world made at the same address.
uint64_t FirstHierarchyVersion() {
    static std::atomic<uint64_t> worlds{0};
    // The first world starts at 1 << 40 and the second at 2 << 40, so a world would need 2^40
    // changes to reach the next one's range. Relaxed order is enough because only the uniqueness
    // of the number matters.
    return (worlds.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
}

}  // namespace

World::World(uint64_t seed) : random_(seed), scheduler_(time_), hierarchyVersion_(FirstHierarchyVersion()) {}

World::~World() {
    tearingDown_ = true;
    // Takes the ordinary path, so components still get OnDisable and OnDestroy while the systems
    // and the scheduler exist. The loop runs over a copy of the roots, and the objects are freed
    // only by the call after it.
    for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(*root);
    ProcessDestroyed();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    HierarchyChanged();
    // DeleteTree uses this index to find the owning slot without a search.
    ref.storageIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    roots_.push_back(&ref);
    if (parent) {
        ref.SetParent(parent, false);
    }
    return ref;
}

void World::InsertSystem(std::unique_ptr<WorldSystem> system) {
    int order = system->Order();
    // Keeps the systems sorted by Order, which is the order Step calls them in. Equal orders keep
    // insertion order: adding a second 10 to 0, 10, 20 puts it after the first.
    auto it = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const std::unique_ptr<WorldSystem>& s) { return o < s->Order(); });
    systems_.insert(it, std::move(system));
    // A new system can turn an earlier miss into a hit or come before an earlier match, so the
    // remembered answers are dropped.
    systemsByType_.clear();
}

WorldSystem* World::FindSystem(TypeId type, bool (*matches)(WorldSystem&)) const {
    WorldSystem* found = nullptr;
    for (const auto& s : systems_) {
        if (matches(*s)) {
            found = s.get();
            break;
        }
    }
    // The table is indexed by type number and grows on demand: type 5 needs 6 slots. A search that
    // found nothing is stored too.
    if (type >= systemsByType_.size()) systemsByType_.resize(type + 1);
    systemsByType_[type] = {found, true};
    return found;
}

ComponentClass& World::ClassOf(const Component& component) {
    // Component is polymorphic, so typeid gives the most derived type, and components of one class
    // share an entry.
    const std::type_info& type = typeid(component);
    std::unique_ptr<ComponentClass>& entry = classes_[&type];
    if (!entry) entry = std::make_unique<ComponentClass>(type);
    return *entry;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::OnComponentAttached(Component& component) {
    // Components without tick callbacks stay out of the list that is walked every pass. The others
    // enter with a due mask of 0 and are not called until RefreshDueTicks raises it.
    if (component.ticks_ != Component::kNoTicks) {
        component.listIndex_ = components_.size();
        components_.push_back({&component, 0});
    }
    pendingStart_.push_back(&component);
    // Inside a batch only the waking is put off; the place in the start order is already taken
    // above.
    if (batchDepth_ > 0) {
        component.waitingForBatch_ = true;
        pendingWake_.push_back(&component);
        return;
    }
    WakeComponent(component);
}

void World::EndBatch() {
    if (batchDepth_ == 0) return;
    // Batches nest, and only the end of the outermost one wakes anything.
    if (--batchDepth_ > 0) return;
    // Components may open batches of their own while waking; take the list first.
    std::vector<Component*> waking;
    waking.swap(pendingWake_);
    // All flags are cleared before the first Awake, because that callback may activate or enable a
    // component further down the list, and WakeComponent and EnableComponent ignore one that is
    // still waiting.
    for (Component* c : waking) c->waitingForBatch_ = false;
    for (Component* c : waking) WakeComponent(*c);
}

void World::WakeComponent(Component& c) {
    // A component on an inactive object is left alone here; ActivateTree comes back to it when the
    // object turns active.
    if (c.IsDestroyed() || c.waitingForBatch_ || !c.owner_->activeInHierarchy_) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled or destroyed the component, so EnableComponent checks everything
    // again.
    EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    if (!c.awoken_ || c.waitingForBatch_ || c.enableCalled_ || !c.enabled_ || c.IsDestroyed()) return;
    if (!c.owner_->activeInHierarchy_) return;
    // This flag pairs OnEnable with OnDisable. It is set before the callback so that a component
    // which disables itself in OnEnable still gets its OnDisable.
    c.enableCalled_ = true;
    if (!c.started_) startsDue_ = true;
    RefreshDueTicks(c);
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    // A component that never got OnEnable gets no OnDisable either, and repeated calls do nothing.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    RefreshDueTicks(c);
    c.OnDisable();
}

void World::ActivateTree(GameObject& object) {
    // Must come first, since WakeComponent refuses components whose object is not active.
    object.activeInHierarchy_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;  // a callback turned it off again
        WakeComponent(*object.components_[i]);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        GameObject* child = object.children_[i];
        // Children switched off themselves stay off with all below them. One that a callback has
        // already activated is not walked again.
        if (child->activeSelf_ && !child->activeInHierarchy_ && !child->IsDestroyed()) ActivateTree(*child);
    }
}

void World::DeactivateTree(GameObject& object) {
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_) return;  // a callback turned it on again
        Component& c = *object.components_[i];
        // Done for disabled components too, since DisableComponent does not stop routines.
        // ActivateTree does not restart them.
        if (c.hasRoutines_) scheduler_.StopAllOf(c.GetHandleId());
        DisableComponent(c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        if (object.activeInHierarchy_) return;
        GameObject* child = object.children_[i];
        if (child->activeInHierarchy_) DeactivateTree(*child);
    }
}

void World::RefreshDueTicks(Component& c) {
    // A component without ticks has no slot, so the index counts only if the slot really names
    // this component.
    if (c.listIndex_ >= components_.size() || components_[c.listIndex_].component != &c) return;
    // The mask holds the component's ticks only while it is started, enabled and not destroyed;
    // otherwise it is 0 and one bit test skips it.
    components_[c.listIndex_].due = c.started_ && c.enableCalled_ && !c.IsDestroyed() ? c.ticks_ : 0;
}

void World::RunPendingStarts() {
    // Only an enabled component starts, so with none enabled since the last pass there is
    // nothing to do. One enabled during this pass at an earlier place waits for the next.
    if (!startsDue_) return;
    // Cleared before the loop, so a component enabled by a Start below raises it again for the
    // next pass.
    startsDue_ = false;
    // The size is read again each time round, so components attached by a Start are reached in
    // this same pass. Handled slots are set to null, which keeps the positions steady until the
    // erase at the end.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        if (c->IsDestroyed() || c->started_) {
            pendingStart_[i] = nullptr;
            continue;
        }
        if (!c->enableCalled_) continue;  // starts once it is first enabled
        pendingStart_[i] = nullptr;
        // Marked and given its ticks before the call, so a Start that disables its own component
        // has the last word on the mask.
        c->started_ = true;
        RefreshDueTicks(*c);
        c->Start();
    }
    std::erase(pendingStart_, nullptr);
}

template <class Fn>
void World::ForEachRunnable(uint8_t tick, Fn&& fn) {
    // Components added meanwhile wait for the next pass; they have not started yet anyway.
    const size_t count = components_.size();
    // The mask is read when each component's turn comes, so one disabled or destroyed earlier in
    // the pass is skipped. Going by index survives a reallocation when a callback attaches
    // components.
    for (size_t i = 0; i < count; ++i) {
        if (components_[i].due & tick) fn(*components_[i].component);
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    HierarchyChanged();
    // The whole tree is marked, but only its top is queued; ProcessDestroyed reaches the rest
    // through the children.
    MarkTreeDestroyed(object);
    destroyedObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    HierarchyChanged();
    if (component.hasRoutines_) scheduler_.StopAllOf(component.GetHandleId());
    component.MarkComponentDestroyed();
    component.GetGameObject().CountRelease();
    // With the destroyed mark set, this drops the mask to 0, so no further tick reaches the
    // component this frame.
    RefreshDueTicks(component);
    destroyedComponents_.push_back(&component);
}

void World::MarkTreeDestroyed(GameObject& object) {
    // A child destroyed earlier had its whole tree marked then, so there is nothing left to do
    // below it.
    if (object.IsDestroyed()) return;
    for (auto& c : object.components_) {
        // Already queued on its own; ProcessDestroyed drops that entry when it sees that the owner
        // is destroyed too.
        if (c->IsDestroyed()) continue;
        if (c->hasRoutines_) scheduler_.StopAllOf(c->GetHandleId());
        c->MarkComponentDestroyed();
        RefreshDueTicks(*c);
    }
    object.MarkObjectDestroyed();
    object.CountRelease();
    for (GameObject* child : object.children_) MarkTreeDestroyed(*child);
}

namespace {

template <class Fn>
void ForEachInTree(GameObject& object, Fn&& fn) {
    // Parents come before their children.
    fn(object);
    for (size_t i = 0; i < object.GetChildren().size(); ++i) ForEachInTree(*object.GetChildren()[i], fn);
}

}  // namespace

void World::ProcessDestroyed() {
    // Callbacks below may destroy more; keep going until a round destroys nothing new.
    for (;;) {
        if (destroyedObjects_.empty() && destroyedComponents_.empty()) {
            // Systems get their flush even when nothing was destroyed. If that flush destroys
            // something, another round follows.
            for (auto& s : systems_) s->OnFlush(*this);
            if (destroyedObjects_.empty() && destroyedComponents_.empty()) return;
            continue;
        }
        HierarchyChanged();
        std::vector<GameObject*> objects;
        // The queues are emptied before any callback runs, so whatever the callbacks destroy lands
        // in the next round.
        objects.swap(destroyedObjects_);
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        // A child destroyed along with its parent goes with the parent's tree.
        std::erase_if(objects, [](GameObject* o) { return o->parent_ && o->parent_->IsDestroyed(); });
        // These are handled while walking their object's tree; keeping them here as well would
        // delete them twice.
        std::erase_if(components, [](Component* c) { return c->owner_->IsDestroyed(); });

        // Every OnDisable of the round runs before the first OnDestroy, while all the objects
        // involved are still in memory.
        for (GameObject* root : objects) {
            ForEachInTree(*root, [&](GameObject& o) {
                o.activeInHierarchy_ = false;
                for (size_t i = 0; i < o.components_.size(); ++i) DisableComponent(*o.components_[i]);
            });
        }
        for (Component* c : components) DisableComponent(*c);

        for (auto& s : systems_) s->OnFlush(*this);

        auto callOnDestroy = [](Component& c) {
            // A component that was never awoken, for example on an object that was never active,
            // gets no OnDestroy.
            if (!c.awoken_) return;
            c.awoken_ = false;  // at most once
            c.OnDestroy();
        };
        for (GameObject* root : objects) {
            ForEachInTree(*root, [&](GameObject& o) {
                for (size_t i = 0; i < o.components_.size(); ++i) callOnDestroy(*o.components_[i]);
            });
        }
        for (Component* c : components) callOnDestroy(*c);

        for (Component* c : components) {
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (c->listIndex_ < components_.size() && components_[c->listIndex_].component == c) {
                // Emptied, not erased, so the listIndex_ of the components behind it stays right
                // until Step compacts the list.
                components_[c->listIndex_] = {};
                componentsDirty_ = true;
            }
            // A started component has already left this list, so the search is needed only for the
            // others.
            if (!c->started_) std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
            if (c->waitingForBatch_) std::erase(pendingWake_, c);
            if (it != list.end()) list.erase(it);
        }
        // Out of their lists in one pass per list: one at a time, a pool's container of thousands
        // of destroyed instances would shift its list (and the start and wake lists) once each.
        std::unordered_set<const GameObject*> going(objects.begin(), objects.end());
        std::vector<std::vector<GameObject*>*> lists;
        for (GameObject* root : objects) lists.push_back(root->parent_ ? &root->parent_->children_ : &roots_);
        std::sort(lists.begin(), lists.end());
        // Three destroyed children of one parent give the same list three times; sorting and
        // removing duplicates leaves it once.
        lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        for (std::vector<GameObject*>* list : lists) std::erase_if(*list, [&](GameObject* o) { return going.count(o) > 0; });
        std::replace_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c && c->IsDestroyed(); },
                        static_cast<Component*>(nullptr));
        std::erase_if(pendingWake_, [](Component* c) { return c->IsDestroyed(); });
        for (GameObject* root : objects) {
            root->parent_ = nullptr;
            DeleteTree(*root);
        }
    }
}

void World::DetachFromParent(GameObject& object) {
    HierarchyChanged();
    std::vector<GameObject*>& siblings = object.parent_ ? object.parent_->children_ : roots_;
    // From the back: an object made under a parent starts as the newest root and leaves the
    // roots at once, so among thousands of roots it is found (and erased) at the end.
    auto it = std::find(siblings.rbegin(), siblings.rend(), &object);
    // A reverse iterator's base is one place further on. For a, b, c with b found, it.base() is c
    // and std::next(it).base() is b.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    object.parent_ = nullptr;
}

void World::DeleteTree(GameObject& object) {
    // Children go first, each cut off from this object, and the list is cleared before anything
    // could follow its stale pointers.
    for (GameObject* child : object.children_) {
        child->parent_ = nullptr;
        DeleteTree(*child);
    }
    object.children_.clear();
    for (auto& c : object.components_) {
        if (c->listIndex_ < components_.size() && components_[c->listIndex_].component == c.get()) {
            // The slot must let go of the component before the clear below frees it.
            components_[c->listIndex_] = {};
            componentsDirty_ = true;
        }
    }
    // (ProcessDestroyed took every destroyed component out of the start and wake lists.)
    object.components_.clear();
    // Swap-remove from storage; this deletes the object.
    size_t index = object.storageIndex_;
    // Deleting the children may have moved this object to another slot, so the index is read only
    // now. With 5 objects and index 1, the object in slot 4 moves to slot 1 and its stored index
    // is updated before the last slot is dropped.
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
}

void World::SetPersistent(GameObject& object, bool persistent) {
    if (object.IsDestroyed()) return;
    // DestroyAllExceptPersistent looks at the flag on roots only, so a persistent object has to
    // become a root.
    if (persistent && object.parent_) object.SetParent(nullptr);
    object.persistent_ = persistent;
}

void World::DestroyAllExceptPersistent() {
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        if (!root->persistent_) Destroy(*root);
    }
    // Inside a callback or a batch the objects stay queued, because code further up the call stack
    // may still be using them.
    if (callbackDepth_ == 0 && batchDepth_ == 0) ProcessDestroyed();
}

// ---------------------------------------------------------------------------------------------
// Lookup and messages

namespace {

// Goes depth first: an object, then everything below it, then its next sibling. An inactive object
// hides its whole tree, even if the name would match there.
GameObject* FindByName(const std::vector<GameObject*>& objects, std::string_view name) {
    for (GameObject* o : objects) {
        if (o->IsDestroyed() || !o->IsActiveInHierarchy()) continue;
        if (o->GetName() == name) return o;
        if (GameObject* found = FindByName(o->GetChildren(), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* World::FindObject(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return FindByName(roots_, nameOrPath);
    std::string_view rootName = nameOrPath.substr(0, slash);
    // "A/B/C" looks for B/C under each root named A. Several roots may share the name, so a miss
    // or an inactive match moves on to the next one.
    for (GameObject* root : roots_) {
        if (root->IsDestroyed() || root->GetName() != rootName) continue;
        GameObject* found = root->FindChild(nameOrPath.substr(slash + 1));
        if (found && found->IsActiveInHierarchy()) return found;
    }
    return nullptr;
}

bool World::SendMessageTo(std::string_view objectName, std::string_view method, const std::string& argument) {
    GameObject* target = FindObject(objectName);
    if (!target) {
        Log::Warning("Message " + std::string(method) + " has no receiver: no active object \"" +
                     std::string(objectName) + "\"");
        return false;
    }
    bool handled = false;
    for (size_t i = 0; i < target->components_.size(); ++i) {
        Component& c = *target->components_[i];
        // A component that handles the message does not end the loop; the later ones get it too.
        // Inactive or disabled ones are not asked.
        if (c.IsActiveAndEnabled() && c.OnMessage(method, argument)) handled = true;
    }
    if (!handled) {
        Log::Warning("Message " + std::string(method) + " was not handled by \"" + target->GetPath() + "\"");
    }
    return handled;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Step(float frameSeconds) {
    CallbackScope frame(*this);
    // Zero, negative and NaN frame times all count as 0; the frame still runs and is still
    // counted.
    double unscaled = frameSeconds > 0.0f ? frameSeconds : 0.0;
    double scaled = unscaled * time_.timeScale_;
    // The clocks move before any callback, so everything called in this frame, timers included,
    // reads the same new time.
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = static_cast<float>(unscaled);
    time_.deltaTime_ = static_cast<float>(scaled);
    time_.unscaledTime_ += unscaled;
    time_.time_ += scaled;

    for (auto& s : systems_) s->OnFrameBegin(*this);
    RunPendingStarts();

    // A long frame is not caught up in full, or one slow frame would make the next ones slower.
    time_.fixedAccumulator_ += std::min(scaled, Time::kMaximumDeltaTime);
    // The tolerance keeps frames of exactly one physics step from drifting by rounding.
    constexpr double kTolerance = 1e-9;
    // If the step were 0.02, an accumulator of 0.05 would run two steps and carry 0.01 over to the
    // next frame.
    while (time_.fixedAccumulator_ + kTolerance >= Time::kFixedDeltaTime) {
        time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.fixedTime_ += Time::kFixedDeltaTime;
        time_.inFixedStep_ = true;
        // Repeated in each step, so a component enabled during one step can start before the next.
        RunPendingStarts();
        ForEachRunnable(Component::kTickFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->OnFixedStep(*this);
        time_.inFixedStep_ = false;
    }
    // The tolerance can let the last step take slightly more than was there; the tiny negative
    // rest is dropped.
    if (time_.fixedAccumulator_ < 0.0) time_.fixedAccumulator_ = 0.0;

    // Components enabled by the physics steps start here and get their first Update this frame.
    // One enabled during Update has no ticks yet and waits for the next frame.
    RunPendingStarts();
    ForEachRunnable(Component::kTickUpdate, [](Component& c) { c.Update(); });
    scheduler_.Tick();
    for (auto& s : systems_) s->OnUpdate(*this);
    // Runs after timers, routines and the systems' OnUpdate, so LateUpdate sees what they changed.
    ForEachRunnable(Component::kTickLateUpdate, [](Component& c) { c.LateUpdate(); });
    for (auto& s : systems_) s->OnLateUpdate(*this);

    // Comes after the last tick pass, so objects destroyed during the frame stay in memory until
    // here.
    ProcessDestroyed();
    if (componentsDirty_) {
        std::erase_if(components_, [](const Ticking& t) { return t.component == nullptr; });
        // Compacting A, empty, C moves C from 2 to 1, so the stored indexes are rewritten. It
        // waits until here because the tick passes walk this list by index.
        for (size_t i = 0; i < components_.size(); ++i) components_[i].component->listIndex_ = i;
        componentsDirty_ = false;
    }
}

}  // namespace Lumora
