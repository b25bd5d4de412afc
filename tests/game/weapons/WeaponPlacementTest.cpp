/*
 * Checks how a carrier remembers where each gun sits in its hands. A WeaponPlacementData copies a
 * gun's local pose and can compare or reapply it, and IWeaponPlacementReceiver keeps a list of
 * these by weapon id. The tests move one bare transform about with Place and see whether the
 * records notice, restore or replace its pose.
 */
#include "game/squad/IWeaponPlacementReceiver.h"
#include "game/squad/WeaponPlacementData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora {
namespace {

// Supplies just the storage; the methods under test come from the interface and work on this list.
// It is returned by reference, so they change the carrier's own entries.
class Carrier : public Component, public IWeaponPlacementReceiver {
public:
    std::vector<WeaponPlacementData>& GetWeaponPlacementData() override { return placements; }
    GameObject* GetGunHolder() const override { return nullptr; }
    GameObject& GetWeaponReceiverObject() override { return GetGameObject(); }
    std::vector<WeaponPlacementData> placements;
};

class WeaponPlacementTest : public ::testing::Test {
protected:
    // Both references are bound to objects made in world, so world has to be declared before them:
    // members are initialised in the order of declaration.
    WeaponPlacementTest() : gun(world.CreateObject("Gun").GetTransform()), carrier(world.CreateObject("Carrier").AddComponent<Carrier>()) {}

    // Sets the local pose, which is what a record stores, and sets all of it, so nothing carries
    // over from the pose before.
    void Place(const Vec3& position, const Vec3& euler, const Vec3& scale) {
        gun.SetLocalPosition(position);
        gun.SetLocalEulerAngles(euler);
        gun.SetLocalScale(scale);
    }

    World world;
    Transform& gun;
    Carrier& carrier;
};

TEST_F(WeaponPlacementTest, ARecordNoticesAnyChangeAboveTheTolerance) {
    // A record made from an id alone starts at scale one and offset zero; a zero scale would make
    // a gun vanish when applied.
    WeaponPlacementData fresh("rifle");
    EXPECT_EQ(fresh.localScale, Vec3::One());
    EXPECT_EQ(fresh.localOffset, Vec3());

    Place(Vec3(0.1f, 0.2f, 0.3f), Vec3(0, 90, 0), Vec3(1, 1, 2));
    const WeaponPlacementData record("rifle", gun);
    EXPECT_FALSE(record.HasDataChanged(gun));
    struct Case {
        const char* what;
        Vec3 position, euler, scale;
        bool changed;
    } cases[] = {
        {"well within the tolerance", Vec3(0.1f + 5e-6f, 0.2f, 0.3f), Vec3(0, 90, 0), Vec3(1, 1, 2), false},
        {"moved", Vec3(0.1f, 0.2f, 0.31f), Vec3(0, 90, 0), Vec3(1, 1, 2), true},
        {"turned", Vec3(0.1f, 0.2f, 0.3f), Vec3(0, 80, 0), Vec3(1, 1, 2), true},
        {"scaled", Vec3(0.1f, 0.2f, 0.3f), Vec3(0, 90, 0), Vec3(1, 1, 1), true},
    };
    // Each pose is compared with the same original record. A shift of 5e-6 passes unnoticed, while
    // 0.01 in one coordinate counts as a move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.position, c.euler, c.scale);
        EXPECT_EQ(record.HasDataChanged(gun), c.changed);
    }
    // The last case left the z scale at 1 where the record has 2, so Apply has something to
    // restore.
    record.Apply(gun);
    EXPECT_FALSE(record.HasDataChanged(gun));
}

TEST_F(WeaponPlacementTest, ACarrierTransfersRecordsAndClonesAnothersList) {
    // A missing entry counts as changed even though the gun has not been touched, so a caller
    // learns that there is something to store.
    EXPECT_TRUE(carrier.HasWeaponDataChanged("pistol", gun)) << "no entry yet";

    // Without an entry, transfer records where the gun is.
    Place(Vec3(0, 0.5f, 0.2f), Vec3(10, 0, 0), Vec3(1, 1, 1));
    carrier.TransferWeaponData("pistol", gun);
    ASSERT_EQ(carrier.placements.size(), 1u);
    EXPECT_FALSE(carrier.HasWeaponDataChanged("pistol", gun));

    // With one, it puts the gun back there.
    Place(Vec3(3, 3, 3), Vec3(), Vec3(2, 2, 2));
    // The same call now works the other way: the entry wins over the gun's pose, and (3, 3, 3) is
    // overwritten rather than recorded.
    carrier.TransferWeaponData("pistol", gun);
    EXPECT_EQ(gun.GetLocalPosition(), Vec3(0, 0.5f, 0.2f));
    EXPECT_EQ(gun.GetLocalScale(), Vec3::One());
    EXPECT_EQ(carrier.placements.size(), 1u);

    // SetWeaponData updates in place, or appends for a new id.
    Place(Vec3(1, 0, 0), Vec3(), Vec3::One());
    // Unlike a transfer, this lets the gun's pose win over an existing entry.
    carrier.SetWeaponData("pistol", gun);
    carrier.SetWeaponData("rifle", gun);
    ASSERT_EQ(carrier.placements.size(), 2u);
    EXPECT_EQ(carrier.placements[0].localOffset, Vec3(1, 0, 0));
    EXPECT_EQ(carrier.placements[1].GetWeaponId(), "rifle");

    Carrier& copy = world.CreateObject("Copy").AddComponent<Carrier>();
    // Gives the copy an entry of its own, to show that cloning replaces the list instead of adding
    // to it.
    copy.placements.emplace_back("stale");
    copy.CloneWeaponPlacementData(carrier);
    ASSERT_EQ(copy.placements.size(), 2u);
    EXPECT_EQ(copy.placements[0].GetWeaponId(), "pistol");
    EXPECT_EQ(copy.placements[1].GetWeaponId(), "rifle");
    copy.placements[0].localOffset = Vec3(9, 9, 9);
    EXPECT_EQ(carrier.placements[0].localOffset, Vec3(1, 0, 0)) << "a copy, not shared entries";
    // A clone that emptied its own list before copying would leave nothing here.
    carrier.CloneWeaponPlacementData(carrier);
    EXPECT_EQ(carrier.placements.size(), 2u) << "cloning itself keeps its list";
}

}  // namespace
}  // namespace Lumora
