/*
 * Checks that a Ref to an object, a component or an interface reads empty as soon as its target is
 * destroyed, although the memory is released only when the world steps. It also checks that an old
 * handle stays empty after a new object is created, and that destroying a component spares its
 * object.
 */
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

struct ITargetable {
    virtual ~ITargetable() = default;
    virtual int Value() const = 0;
};

class Target : public Component, public ITargetable {
public:
    int Value() const override { return 7; }
};

TEST(Handles, ReadEmptyFromTheDestroyCallOn) {
    World world;
    GameObject& o = world.CreateObject("O");
    Target& t = o.AddComponent<Target>();
    Ref<GameObject> objectRef(o);
    Ref<Target> componentRef(t);
    Ref<ITargetable> interfaceRef(o.GetComponent<ITargetable>());
    ASSERT_TRUE(interfaceRef);
    EXPECT_EQ(interfaceRef->Value(), 7);

    world.Destroy(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(interfaceRef);
    EXPECT_TRUE(o.IsDestroyed());  // memory still valid until the end of the frame
    world.Step(1.0f / 60);
    // After the step the reference o must not be used any more; the handle can still be asked.
    EXPECT_EQ(objectRef.Get(), nullptr);
}

TEST(Handles, NeverResolveToALaterObjectInTheSameSlot) {
    World world;
    Ref<GameObject> old(world.CreateObject("Old"));
    world.Destroy(*old.Get());
    world.Step(1.0f / 60);
    // The freed slot is reused by the next object; the old handle must stay empty.
    GameObject& fresh = world.CreateObject("Fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(Handles, DestroyingAComponentLeavesItsObject) {
    World world;
    GameObject& o = world.CreateObject("O");
    Ref<Target> t(o.AddComponent<Target>());
    world.Destroy(*t.Get());
    // Lookups skip the destroyed component at once, by class and by interface, before the step
    // removes it.
    EXPECT_EQ(o.GetComponent<Target>(), nullptr);
    EXPECT_EQ(o.GetComponent<ITargetable>(), nullptr);
    world.Step(1.0f / 60);
    EXPECT_TRUE(Ref<GameObject>(o));
    EXPECT_TRUE(o.GetComponents().empty());
}

}  // namespace
}  // namespace Lumora
