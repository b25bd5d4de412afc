#pragma once

#include "../TestEngine.h"
#include "core/pool/PoolManager.h"
#include "core/pool/RegisterPoolComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace Lumora::Testing {

// Counts its lifecycle calls, so tests see when a pooled instance wakes.
class Marker : public Component {
public:
    int awakeCount = 0;
    int enableCount = 0;

protected:
    void Awake() override { ++awakeCount; }
    void OnEnable() override { ++enableCount; }
};

constexpr const char* kPoolTemplates = R"([
  { "name": "Bullet", "components": [ { "type": "Marker" } ], "children": [ { "name": "Trail" } ] },
  { "name": "Plain" },
  { "name": "Holder",
    "components": [ { "type": "PoolSceneHolder", "pools": [
      { "templateObject": "Bullet", "name": "Bullets", "objectsContainer": "Container" },
      { "templateObject": "Plain" } ] } ],
    "children": [ { "name": "Container" } ] }
])";

// An engine (whose pool registry the static calls reach), a world, the test templates and the
// engine's PoolManager bound to them.
class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Register<Marker>("Marker");
        RegisterPoolComponents(registry);
        ContentResult result = library.LoadText("pool-templates.json", kPoolTemplates);
        ASSERT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors.front().ToString());
        PoolManager::Init(world, library);
    }
    const Template* Find(const char* name) const { return library.Find(name); }

    Testing::TestEngine engine;  // declared first: it outlives the world and the pools
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    World world;
};

}  // namespace Lumora::Testing
