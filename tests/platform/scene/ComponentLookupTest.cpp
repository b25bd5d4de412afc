#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

struct IHealth {
    virtual ~IHealth() = default;
    virtual int Health() const = 0;
};
struct IClearable {
    virtual ~IClearable() = default;
    virtual void Clear() {}
};

// Interfaces after the Component base sit at non-zero offsets, which the lookup table must keep
// per concrete class.
struct Unit : Component, IHealth {
    int Health() const override { return 10; }
};
struct Boss : Unit, IClearable {
    int Health() const override { return 99; }
};
// Reached through a virtual base: its offset depends on the most-derived class.
struct Shared : virtual IClearable {
    int padding[3] = {};
};
struct SharedA : Component, Shared {};
struct SharedB : Component, IHealth, Shared {
    int Health() const override { return 3; }
};
struct Plain : Component {};

TEST(ComponentLookup, FindsClassesBasesAndInterfacesAtTheRightAddress) {
    World world;
    GameObject& o = world.CreateObject("O");
    Plain& plain = o.AddComponent<Plain>();
    Boss& boss = o.AddComponent<Boss>();
    SharedB& sharedB = o.AddComponent<SharedB>();
    GameObject& p = world.CreateObject("P");
    Unit& unit = p.AddComponent<Unit>();
    SharedA& sharedA = p.AddComponent<SharedA>();

    // Twice: the first round learns each answer, the second reads it from the table.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o.GetComponent<Plain>(), &plain);
        EXPECT_EQ(o.GetComponent<Unit>(), &boss);
        EXPECT_EQ(o.GetComponent<Boss>(), &boss);
        EXPECT_EQ(o.GetComponent<IHealth>(), static_cast<IHealth*>(&boss));
        EXPECT_EQ(o.GetComponent<IHealth>()->Health(), 99);
        EXPECT_EQ(o.GetComponent<IClearable>(), static_cast<IClearable*>(&boss));
        EXPECT_EQ(o.GetComponent<Shared>(), static_cast<Shared*>(&sharedB));
        EXPECT_EQ(o.GetComponent<SharedA>(), nullptr);

        EXPECT_EQ(p.GetComponent<Boss>(), nullptr);
        EXPECT_EQ(p.GetComponent<IHealth>(), static_cast<IHealth*>(&unit));
        EXPECT_EQ(p.GetComponent<IClearable>(), static_cast<IClearable*>(&sharedA));
        EXPECT_EQ(p.GetComponent<Shared>(), static_cast<Shared*>(&sharedA));
        const GameObject& constP = p;
        EXPECT_EQ(constP.GetComponent<const IHealth>(), static_cast<const IHealth*>(&unit));

        std::vector<IClearable*> clearables;
        o.GetComponents(clearables);
        p.GetComponents(clearables);
        EXPECT_EQ(clearables, (std::vector<IClearable*>{&boss, &sharedB, &sharedA}));
    }

    // A second instance of a class the table knows: same offsets, its own address.
    GameObject& q = world.CreateObject("Q");
    q.AddComponent<Plain>();
    Boss& second = q.AddComponent<Boss>();
    EXPECT_EQ(q.GetComponent<IClearable>(), static_cast<IClearable*>(&second));
    EXPECT_EQ(q.GetComponent<IHealth>(), static_cast<IHealth*>(&second));
}

TEST(ComponentLookup, DestroyedComponentsAndUnattachedOnesAnswerToo) {
    World world;
    GameObject& o = world.CreateObject("O");
    Boss& first = o.AddComponent<Boss>();
    Boss& second = o.AddComponent<Boss>();
    EXPECT_EQ(o.GetComponent<IHealth>(), static_cast<IHealth*>(&first));
    world.Destroy(first);
    EXPECT_EQ(o.GetComponent<IHealth>(), static_cast<IHealth*>(&second));

    Boss loose;  // never attached: no table, the slow way
    EXPECT_EQ(loose.As<IClearable>(), static_cast<IClearable*>(&loose));
    EXPECT_EQ(loose.As<Plain>(), nullptr);
}

// While its base's destructor runs, an instance answers as that base. The answer it gives then
// must not become the answer for its whole class.
struct SelfCheckingBase : Component {
    ~SelfCheckingBase() override { answeredDuringDestruction = As<IHealth>() != nullptr; }
    static inline bool answeredDuringDestruction = true;
};
struct SelfChecking : SelfCheckingBase, IHealth {
    int Health() const override { return 1; }
};

TEST(ComponentLookup, AnAnswerGivenDuringDestructionIsNotKept) {
    World world;
    {
        GameObject& o = world.CreateObject("Doomed");
        o.AddComponent<SelfChecking>();
        world.Destroy(o);
        world.Step(1.0f / 60);
    }
    EXPECT_FALSE(SelfCheckingBase::answeredDuringDestruction);
    GameObject& fresh = world.CreateObject("Fresh");
    SelfChecking& component = fresh.AddComponent<SelfChecking>();
    EXPECT_EQ(fresh.GetComponent<IHealth>(), static_cast<IHealth*>(&component));
}

struct Physics : WorldSystem {
    int Order() const override { return 10; }
};
struct FastPhysics : Physics {
    int Order() const override { return 5; }
};
struct Input : WorldSystem {};

TEST(ComponentLookup, SystemsByTypeSeeSystemsAddedLater) {
    World world;
    EXPECT_EQ(world.GetSystem<Physics>(), nullptr);
    Physics& physics = world.AddSystem<Physics>();
    EXPECT_EQ(world.GetSystem<Physics>(), &physics);
    EXPECT_EQ(world.GetSystem<Input>(), nullptr);
    // Systems are kept in order: the first that is a Physics is now the earlier one.
    FastPhysics& fast = world.AddSystem<FastPhysics>();
    EXPECT_EQ(world.GetSystem<Physics>(), &fast);
    EXPECT_EQ(world.GetSystem<FastPhysics>(), &fast);
    Input& input = world.AddSystem<Input>();
    EXPECT_EQ(world.GetSystem<Input>(), &input);
}

}  // namespace
}  // namespace Lumora
