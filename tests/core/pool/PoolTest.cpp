/*
 * Exercises pools of template instances: lending, growing, filling ahead, returning, clearing, and
 * registration by unique name with the PoolManager. A take hands out an inactive instance if there
 * is one and otherwise builds a new one, named from the pool's name and its index. World::Destroy
 * only marks an object and the next Step deletes it, so the tests call Step when they need the
 * object really gone and leave it out when they check the time in between. Registration belongs to
 * a particular pool, not just to a name, so a refused or outdated pool must leave its namesake's
 * entry alone.
 */
#include "core/pool/Pool.h"
#include "core/pool/PoolExtensions.h"
#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolSceneHolder.h"

#include "PoolFixture.h"

namespace Lumora {
namespace {

using namespace Testing;

// The text includes the pool's name, so a test that counts this message has to call its pool
// "Bullets".
const char* kDestroyedText =
    "[Pool]: A pooled object (Bullets) was destroyed externally. This may indicate that an object was not properly "
    "returned to the pool, or its parent object was destroyed. Please review your object management logic to prevent "
    "unintended object destruction.";

using PoolTest = PoolFixture;

TEST_F(PoolTest, TakesMakeNumberedInstancesAndReuseTheFreedOne) {
    PoolGeneric<Marker> pool(Find("Bullet"), "Bullets");
    ASSERT_TRUE(pool.IsInited());
    Marker* first = pool.GetPooledComponent();
    Marker* second = pool.GetPooledComponent();
    Marker* third = pool.GetPooledComponent();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetGameObject().GetName(), "Bullets e0");
    EXPECT_EQ(second->GetGameObject().GetName(), "Bullets e1");
    EXPECT_EQ(third->GetGameObject().GetName(), "Bullets e2");
    EXPECT_TRUE(third->GetGameObject().IsActiveSelf());

    // Switching an instance off is all it takes to free it; no call to the pool is needed. The
    // next take must pick this one from the middle of the list instead of making "Bullets e3".
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(pool.GetPooledComponent(), second);
    EXPECT_TRUE(second->GetGameObject().IsActiveSelf());
    EXPECT_EQ(pool.Count(), 3u);
    // The untyped view lends the same instances.
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), &first->GetGameObject());
}

TEST_F(PoolTest, WithoutANameThePoolTakesTheTemplateName) {
    Pool pool(Find("Plain"));
    EXPECT_EQ(pool.Name(), "Plain");
    EXPECT_TRUE(PoolManager::HasPool("Plain"));
    EXPECT_EQ(PoolManager::GetPoolByName("Plain"), &pool);
    EXPECT_EQ(pool.GetPooledObject()->GetName(), "Plain e0");
}

TEST_F(PoolTest, CreatePoolObjectsFillsUpToTheCountWithInactiveInstances) {
    struct Case {
        int count;
        size_t expectedTotal;
    };
    const Case cases[] = {
        {5, 5},   // 2 held: 3 more
        {1, 2},   // already more than asked: none
        {-3, 2},  // nonsense counts add nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PoolGeneric<Marker> pool(Find("Bullet"), "Bullets");
        // The two takes leave two active instances, so the fill starts from a count of 2 in each
        // case.
        pool.GetPooledComponent();
        pool.GetPooledComponent();
        pool.CreatePoolObjects(c.count);
        EXPECT_EQ(pool.Count(), c.expectedTotal);
        const std::vector<GameObject*>& roots = world.GetRoots();
        ASSERT_EQ(roots.size(), c.expectedTotal);
        for (size_t i = 0; i < roots.size(); ++i) {
            // Names follow creation order. For a count of 5, e0 and e1 are the taken ones and stay
            // active, while e2 to e4 were made ahead and are inactive.
            EXPECT_EQ(roots[i]->GetName(), PoolManager::FormatName("Bullets", static_cast<int>(i)));
            EXPECT_EQ(roots[i]->IsActiveSelf(), i < 2) << i;
        }
        pool.Clear();
        // Clear only marks the instances; this step deletes them, so the next case finds no roots
        // left over. The pool itself goes at the end of the loop body and releases the name for
        // the next case.
        world.Step(0.0f);
    }
}

TEST_F(PoolTest, InstanceMadeAheadWakesWhenFirstTaken) {
    PoolGeneric<Marker> pool(Find("Bullet"), "Bullets");
    // Makes the instance inactive, which holds back Awake and OnEnable until it is first switched
    // on.
    pool.CreatePoolObjects(1);
    Marker* marker = pool.GetPooledComponent();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(marker->awakeCount, 1);
    EXPECT_EQ(marker->enableCount, 1);
    marker->GetGameObject().SetActive(false);
    EXPECT_EQ(pool.GetPooledComponent(), marker);
    // A second take enables the instance again but does not awaken it again, so state that must be
    // reset per use belongs in OnEnable.
    EXPECT_EQ(marker->awakeCount, 1);
    EXPECT_EQ(marker->enableCount, 2);
}

TEST_F(PoolTest, DuplicateNameIsRefusedAndTheFirstPoolKeepsWorking) {
    Pool first(Find("Plain"), "Shared");
    LogCapture capture;
    Pool second(Find("Bullet"), "Shared");
    EXPECT_TRUE(capture.Contains(
        "[Pool]: Pool initialization failed. A pool with the name 'Shared' already exists in the PoolManager. Please "
        "use a unique name for each pool to avoid conflicts."));
    EXPECT_FALSE(second.IsInited());
    EXPECT_EQ(second.GetPooledObject(), nullptr);  // retries Init, fails again
    // One message comes from the constructor and one from the retry in GetPooledObject.
    EXPECT_EQ(capture.Count(capture.Entries().front().message), 2u);

    EXPECT_EQ(PoolManager::GetPoolByName("Shared"), &first);
    ASSERT_NE(first.GetPooledObject(), nullptr);
    // Just the first pool's instance: the refused pool must not have built a "Bullet" before
    // failing.
    EXPECT_EQ(world.ObjectCount(), 1u);

    // Destroying the refused pool must not unregister the first one.
    PoolManager::DestroyPool(&second);
    EXPECT_EQ(PoolManager::GetPoolByName("Shared"), &first);
}

// A scene loaded anew makes its pools while the old scene's owners are destroyed but not yet gone.
TEST_F(PoolTest, APoolWhoseOwnerIsDestroyedGivesItsNameToTheNewOne) {
    GameObject& oldOwner = world.CreateObject("Old Controller");
    auto old = std::make_unique<Pool>(Find("Plain"), "Particle Hit", &oldOwner);
    // There is no step here on purpose: the owner is marked but still in memory, and the old pool
    // is still registered when the new one asks for its name.
    world.Destroy(oldOwner);
    LogCapture capture;
    GameObject& newOwner = world.CreateObject("New Controller");
    Pool fresh(Find("Bullet"), "Particle Hit", &newOwner);
    EXPECT_TRUE(fresh.IsInited());
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(PoolManager::GetPoolByName("Particle Hit"), &fresh);
    // The old owner goes at the end of the frame and takes its pool along: the new one stays.
    world.Step(1.0f / 60.0f);
    // The old pool's destructor runs after its name has passed on, so it may remove an entry only
    // if that entry is still its own.
    old.reset();
    EXPECT_EQ(PoolManager::GetPoolByName("Particle Hit"), &fresh);
    ASSERT_NE(fresh.GetPooledObject(), nullptr);
}

// A pool without a container (its instances stand at the root) goes with its instances; while
// any of them lives, the name stays taken.
TEST_F(PoolTest, APoolWithoutContainerWhoseInstancesAreDestroyedGivesItsNameToTheNewOne) {
    auto old = std::make_unique<Pool>(Find("Plain"), "Bullets");
    GameObject* instance = old->GetPooledObject();
    ASSERT_NE(instance, nullptr);
    {
        LogCapture capture;
        // The live instance keeps the old pool valid. When this refused pool is destroyed at the
        // end of the block, the old registration must survive.
        Pool refused(Find("Plain"), "Bullets");
        EXPECT_FALSE(refused.IsInited());
    }
    // The instance is only marked for destruction, and that must already be enough to free the
    // name; waiting for a step would be too late for a scene loaded in the same frame.
    world.Destroy(*instance);
    LogCapture capture;
    Pool fresh(Find("Plain"), "Bullets");
    EXPECT_TRUE(fresh.IsInited());
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(PoolManager::GetPoolByName("Bullets"), &fresh);
    world.Step(1.0f / 60.0f);
    old.reset();
    EXPECT_EQ(PoolManager::GetPoolByName("Bullets"), &fresh);
}

TEST_F(PoolTest, InitFailuresAreLoggedAndNothingIsLent) {
    struct Case {
        const char* templateName;  // null: no template
        const char* poolName;
        const char* expected;      // exact text, or a prefix when `prefixOnly`
        bool prefixOnly;
    };
    // The first case passes an empty name explicitly, which is refused, unlike the constructor
    // without a name that falls back on the template's. The last has a good name and template, but
    // "Plain" carries no Marker for the typed pool to hand out.
    const Case cases[] = {
        {"Plain", "",
         "[Pool]: Pool initialization failed. A unique name (ID) must be provided. Please ensure the 'name' field is "
         "not empty before proceeding.",
         false},
        {nullptr, "Nothing", "[Pool] Pool initialization failed. No template object is attached to the pool 'Nothing'.",
         false},
        {"Plain", "Markers", "[Pool] Pool initialization failed. ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poolName);
        LogCapture capture;
        PoolGeneric<Marker> pool(c.templateName ? Find(c.templateName) : nullptr, c.poolName);
        // Counted before the takes below, because a pool that failed to initialize tries again
        // when asked for an object and may log more.
        ASSERT_EQ(capture.Entries().size(), 1u);
        const std::string& message = capture.Entries().front().message;
        EXPECT_EQ(capture.Entries().front().level, LogLevel::Error);
        if (c.prefixOnly) {
            EXPECT_TRUE(message.starts_with(c.expected)) << message;
            EXPECT_NE(message.find("Marker"), std::string::npos) << message;
            EXPECT_NE(message.find("'Markers'"), std::string::npos) << message;
        } else {
            EXPECT_EQ(message, c.expected);
        }
        EXPECT_FALSE(pool.IsInited());
        EXPECT_EQ(pool.GetPooledComponent(), nullptr);
        // A failed pool must not fill up either, and the name must stay free for a valid pool.
        pool.CreatePoolObjects(3);
        EXPECT_EQ(pool.Count(), 0u);
        EXPECT_EQ(world.ObjectCount(), 0u);
        EXPECT_FALSE(PoolManager::HasPool(c.poolName));
    }
}

TEST_F(PoolTest, DestroyedInstanceIsReportedOnEveryTakeAndSkipped) {
    Pool pool(Find("Bullet"), "Bullets");
    GameObject* a = pool.GetPooledObject();
    GameObject* b = pool.GetPooledObject();
    // After this the list holds a destroyed entry at index 0 and a free one at index 1, so the
    // search has to pass over the dead entry to reach the free one.
    world.Destroy(*a);
    b->SetActive(false);

    LogCapture capture;
    EXPECT_EQ(pool.GetPooledObject(), b);
    EXPECT_EQ(capture.Count(kDestroyedText), 1u);
    // Nothing free: the destroyed entry is reported again and a new instance is made; the dead
    // entry still counts for the numbering.
    GameObject* c = pool.GetPooledObject();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(capture.Count(kDestroyedText), 2u);
    // The list still has two entries, a and b, so the new instance gets index 2. Dropping the dead
    // entry would give "e1" and repeat b's name.
    EXPECT_EQ(c->GetName(), "Bullets e2");
    world.Step(0.0f);  // the destroyed object is deleted; the pool must not touch it
    b->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), b);
    EXPECT_EQ(capture.Count(kDestroyedText), 3u);
}

TEST_F(PoolTest, ObjectsDestroyedWithTheirContainerAreReported) {
    GameObject& container = world.CreateObject("Container");
    // With a container, instances become its children, so destroying the container takes them
    // along.
    PoolGeneric<Marker> pool(Find("Bullet"), "Bullets", &container);
    Marker* marker = pool.GetPooledComponent();
    EXPECT_EQ(marker->GetGameObject().GetParent(), &container);
    world.Destroy(container);
    world.Step(0.0f);
    LogCapture capture;
    // The container has been deleted by now; the pool must notice this and report null instead of
    // handing back the old pointer.
    EXPECT_EQ(pool.ObjectsContainer(), nullptr);
    Marker* fresh = pool.GetPooledComponent();
    ASSERT_NE(fresh, nullptr);
    // Without its container the pool goes on working and places new instances at the root.
    EXPECT_EQ(fresh->GetGameObject().GetParent(), nullptr);
    EXPECT_EQ(capture.Count(kDestroyedText), 1u);
}

TEST_F(PoolTest, ReturnToPoolEverythingDeactivatesAndReparents) {
    GameObject& container = world.CreateObject("Container");
    GameObject& elsewhere = world.CreateObject("Elsewhere");
    GameObject& fallback = world.CreateObject("Fallback");
    Pool contained(Find("Plain"), "Contained", &container);
    Pool loose(Find("Bullet"), "Loose");
    GameObject* a = contained.GetPooledObject();
    GameObject* b = loose.GetPooledObject();
    a->SetParent(&elsewhere);
    b->SetParent(&elsewhere);

    // With false, instances are switched off but stay under their current parent.
    contained.ReturnToPoolEverything(false);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(a->GetParent(), &elsewhere);

    // Set after the pools were made, and still used: the default container is for pools that have
    // none of their own.
    PoolManager::SetDefaultContainer(&fallback);
    PoolManager::ReturnToPool(true);
    // This instance was already inactive, so reparenting must not be limited to the active ones.
    EXPECT_EQ(a->GetParent(), &container);
    EXPECT_EQ(b->GetParent(), &fallback);
    EXPECT_FALSE(b->IsActiveSelf());
    EXPECT_EQ(loose.GetPooledObject(), b);
}

TEST_F(PoolTest, ClearDestroysInstancesAndDestroyPoolUnregisters) {
    auto pool = std::make_unique<Pool>(Find("Bullet"), "Bullets");
    pool->GetPooledObject();
    pool->CreatePoolObjects(3);
    // One instance is lent and two more are made to reach 3; with a Trail child each, that is 3 x
    // 2 = 6 objects.
    EXPECT_EQ(world.ObjectCount(), 6u);  // each Bullet has a child

    pool->Clear();
    world.Step(0.0f);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(pool->Count(), 0u);
    EXPECT_TRUE(PoolManager::HasPool("Bullets"));
    // Clear empties the list but keeps the registration, so the pool can be used again and
    // numbering restarts at e0.
    EXPECT_EQ(pool->GetPooledObject()->GetName(), "Bullets e0");

    // Destroys the instances and unregisters the pool, but does not delete the pool object, which
    // the unique_ptr still owns.
    PoolExtensions::Destroy(pool.get());
    world.Step(0.0f);
    EXPECT_EQ(world.ObjectCount(), 0u);
    LogCapture capture;
    EXPECT_EQ(PoolManager::GetPoolByName("Bullets"), nullptr);
    EXPECT_TRUE(capture.Contains("[Pool] Not found pool with name: 'Bullets'"));

    // A pool that goes away on its own leaves no dangling entry behind.
    auto temporary = std::make_unique<Pool>(Find("Plain"), "Temporary");
    EXPECT_TRUE(PoolManager::HasPool("Temporary"));
    temporary.reset();
    EXPECT_FALSE(PoolManager::PoolExists("Temporary"));
    EXPECT_TRUE(PoolManager::GetPools().empty());
}

TEST_F(PoolTest, RegistryMisuseIsLogged) {
    Pool pool(Find("Plain"), "Plain Pool");
    LogCapture capture;
    PoolManager::AddPool(nullptr);
    PoolManager::DestroyPool(nullptr);
    PoolExtensions::Destroy(nullptr);  // absent pool: nothing, not even a message
    // The pool registered itself in its constructor, so adding the very same pool again is refused
    // as a duplicate name.
    PoolManager::AddPool(&pool);
    // Three messages for four calls: null to AddPool, null to DestroyPool and the duplicate.
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_TRUE(capture.Contains(
        "[Pool]: Attempted to add a null pool reference. Please ensure a valid IPool instance is provided."));
    EXPECT_TRUE(capture.Contains(
        "[Pool]: Attempted to destroy a null pool reference. Please ensure a valid IPool instance is provided."));
    EXPECT_TRUE(capture.Contains("[Pool] Adding a new pool failed. Name \"Plain Pool\" already exists."));
    EXPECT_EQ(PoolManager::GetPools().size(), 1u);
    EXPECT_EQ(PoolManager::FormatName("Gate_7", 12), "Gate_7 e12");
}

TEST_F(PoolTest, WithoutAWorldNothingIsMade) {
    // Declared before the pool so that it outlives it. PoolManager::Init is not called for this
    // engine, so the fixture's world, bound to the other engine, must stay empty.
    Testing::TestEngine fresh;  // the current engine now, and its pools have no world to build in
    Pool pool(Find("Plain"), "Plain Pool");
    LogCapture capture;
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("[Pool] Pool 'Plain Pool' cannot create objects"));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(PoolTest, SceneHolderOwnsItsAuthoredPools) {
    GameObject* holder = library.Instantiate("Holder", world);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetComponent<PoolSceneHolder>()->GetPools().size(), 2u);
    EXPECT_TRUE(PoolManager::HasPool("Bullets"));
    EXPECT_TRUE(PoolManager::HasPool("Plain"));  // no name authored: the template's

    auto* bullets = dynamic_cast<Pool*>(PoolManager::GetPoolByName("Bullets"));
    ASSERT_NE(bullets, nullptr);
    GameObject* bullet = bullets->GetPooledObject();
    EXPECT_EQ(bullet->GetParent(), holder->FindChild("Container"));
    GameObject* plain = PoolManager::GetPoolByName("Plain")->GetPooledObject();
    // The second authored pool names no container, so its instance stands at the root, outside the
    // holder.
    EXPECT_EQ(plain->GetParent(), nullptr);

    // The pools belong to the holder's component, so they go with it and must release their names.
    // The Plain instance is not a child of the holder and is removed only because its pool
    // destroys what it made.
    world.Destroy(*holder);
    world.Step(0.0f);
    EXPECT_FALSE(PoolManager::HasPool("Bullets"));
    EXPECT_FALSE(PoolManager::HasPool("Plain"));
    EXPECT_TRUE(PoolManager::GetPools().empty());
    EXPECT_EQ(world.ObjectCount(), 0u);  // the loose instance went with its pool
}

}  // namespace
}  // namespace Lumora
