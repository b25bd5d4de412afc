#pragma once

#include "core/pool/Pool.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// One authored pool: { "templateObject": "Bullet", "name": "Bullets", "objectsContainer": "Bullets" }.
// An empty name means the template's name; an empty container means the scene root.
struct PoolDefinition {
    TemplateRef templateObject;
    std::string name;
    Ref<GameObject> objectsContainer;

    static void Describe(FieldBuilder<PoolDefinition>& fields);
};

// Scene component that owns the pools authored in its "pools" array: they are built and
// registered when it wakes and destroyed (instances and registration) when it is destroyed.
class PoolSceneHolder : public Component {
public:
    static void Describe(FieldBuilder<PoolSceneHolder>& fields);

    const std::vector<std::unique_ptr<Pool>>& GetPools() const { return livePools_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<PoolDefinition> pools_;
    std::vector<std::unique_ptr<Pool>> livePools_;
};

}  // namespace Lumora
