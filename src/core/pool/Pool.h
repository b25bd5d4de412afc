#pragma once

#include "core/pool/IPool.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Lumora {

class Component;
class GameObject;
class Template;

// What a typed pool asks of its template's root: a component of one class or interface.
struct PoolComponentRequirement {
    std::string typeName;                         // for messages
    bool (*accepts)(const Component&) = nullptr;  // null: any template will do
};

// A pool of plain scene objects made from one template. Every constructor registers the pool
// with PoolManager at once (Init); without a name the template's name is used. Instances are
// built with the World and TemplateLibrary given to PoolManager::Init, under ObjectsContainer
// (at the scene root when there is none), and named "<pool name> e<index>".
//
// Instances made inactive (CreatePoolObjects) get no Awake or OnEnable until they are first
// taken. Taking a free instance is a scan in creation order and allocates nothing. The pool never
// destroys an instance on its own except in Clear. Main thread only. Not copyable or movable:
// the registry keeps its address; the destructor unregisters it (instances stay in the world).
class Pool : public IPool {
public:
    explicit Pool(const Template* templateObject);
    Pool(const Template* templateObject, std::string name);
    Pool(const Template* templateObject, GameObject* objectsContainer);
    Pool(const Template* templateObject, std::string name, GameObject* objectsContainer);
    ~Pool() override;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& Name() const override { return name_; }
    void Init() override;
    GameObject* GetPooledObject() override;
    void CreatePoolObjects(int count) override;
    void ReturnToPoolEverything(bool resetParent) override;
    void Clear() override;

    const Template* TemplateObject() const { return templateObject_; }
    // The container as given (null when there is none or it was destroyed).
    GameObject* ObjectsContainer() const { return objectsContainer_.Get(); }
    // A pool with a container is gone with it; one without is gone when every instance it made
    // went (with the scene being replaced).
    bool IsOwnerGone() const override;
    int MaxSize() const { return maxSize_; }
    bool CapSize() const { return capSize_; }
    bool IsInited() const { return inited_; }
    // Instances listed, destroyed ones included.
    size_t Count() const { return pooledObjects_.size(); }

protected:
    Pool(const Template* templateObject, std::string name, GameObject* objectsContainer,
         PoolComponentRequirement requirement);

    // The required component of a taken instance (typed pools); null when nothing could be lent.
    Component* TakeComponent();

    // The name a pool gets when none is given.
    static std::string TemplateName(const Template* templateObject);
    // "Lumora::GateBehavior" reads "GateBehavior" in messages.
    static std::string TypeName(const std::type_info& type);

private:
    struct Entry {
        Ref<GameObject> object;
        Ref<Component> component;  // the required component; empty for plain pools
    };
    struct Taken {
        GameObject* object = nullptr;
        Component* component = nullptr;
    };

    Taken Take();
    Taken AddInstance(bool active);
    bool EntryExists(const Entry& entry) const;
    bool TemplateHasRequiredComponent() const;
    Component* FindRequiredComponent(GameObject& object) const;

    const Template* templateObject_;
    Ref<GameObject> objectsContainer_;
    bool hadContainer_ = false;
    std::string name_;
    bool capSize_ = false;
    int maxSize_ = 10;
    bool inited_ = false;
    std::vector<Entry> pooledObjects_;
    PoolComponentRequirement requirement_;
    // Counts every deactivation and destruction of an instance (GameObject::SetReleaseCounter).
    // The first knownTaken_ entries were alive and taken when it read knownAt_: while it still
    // does, a take starts its scan after them (a level that takes thousands of instances would
    // otherwise scan them all each time) and finds what a scan from the first entry would.
    std::shared_ptr<uint64_t> releases_ = std::make_shared<uint64_t>(0);
    size_t knownTaken_ = 0;
    std::optional<uint64_t> knownAt_;
};

}  // namespace Lumora
