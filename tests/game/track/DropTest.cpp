/*
 * Checks the life of a thrown pick-up on the headless game scene: in the air, landed, collectable,
 * picked, paid and back in its pool. Throw sends an item through the real drop system, Member
 * places somebody who can touch it, and the tests then step frames, so each expectation belongs to
 * a known moment of game time. Payment is read from the shared Money balance, which starts at 0. A
 * test that needs an exact landing spot first calls InitialiseDrops with radius 0, because the
 * fixture's radius of 2 scatters the items.
 */
#include "TrackFixture.h"

#include "game/flow/GameController.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/track/ItemDropBehaviour.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Lumora::Testing {
namespace {

class DropTest : public TrackFixture {
protected:
    // Has to equal the fall time the fixture gives its throw animation (0.5 by default), since the
    // waits in these tests are built on it.
    static constexpr float kFallTime = 0.5f;

    // The default delay of -1 makes the item collectable as soon as it lands. The result is null
    // when the drop system makes no object.
    ItemDropBehaviour* Throw(DropableItemType type, int32_t amount, const Vec3& at, float availableDelay = -1.0f) {
        DropData data;
        data.dropType = type;
        data.amount = amount;
        GameObject* object = Drop::DropItem(data, at, Vec3(), DropFallingStyle::Default, availableDelay, false);
        return object ? object->GetComponent<ItemDropBehaviour>() : nullptr;
    }
    // A squad member standing on `at`, with a contact volume.
    CharacterBehavior& Member(const Vec3& at) {
        GameObject& object = GetWorld().CreateObject("Member");
        object.GetTransform().SetPosition(at);
        object.AddComponent<SphereCollider>().radius = 0.5f;
        return object.AddComponent<CharacterBehavior>();
    }
};

// Twenty-four throws sample the scatter. With the fixture's radius of 2, the accepted distances of
// 1.8 to 2.4 are 0.9 to 1.2 times the radius; height is checked separately, 0.5 above the spawn
// point at the start and 0.1 above it at rest.
TEST_F(DropTest, LandsOnARingAroundTheSpawnPoint) {
    const Vec3 spawn(1.0f, 0.5f, 3.0f);
    std::vector<ItemDropBehaviour*> drops;
    for (int i = 0; i < 24; ++i) drops.push_back(Throw(DropableItemType::Money, 1, spawn));
    for (ItemDropBehaviour* drop : drops) {
        ASSERT_NE(drop, nullptr);
        EXPECT_FALSE(drop->IsCollectable()) << "no collecting in the air";
        EXPECT_NEAR(drop->GetTransform().GetPosition().y, spawn.y + 0.5f, 1e-4f) << "thrown from offsetY above";
    }
    Seconds(kFallTime + 0.1f);
    for (ItemDropBehaviour* drop : drops) {
        const Vec3 p = drop->GetTransform().GetPosition();
        const float distance = std::hypot(p.x - spawn.x, p.z - spawn.z);
        EXPECT_GE(distance, 1.8f - 1e-4f);
        EXPECT_LE(distance, 2.4f + 1e-4f);
        EXPECT_NEAR(p.y, spawn.y + 0.1f, 1e-4f);
        EXPECT_TRUE(drop->IsCollectable()) << "a delay of -1 makes it collectable on landing";
    }
}

TEST_F(DropTest, CoinIsCollectedOnlyAfterItsAvailabilityDelay) {
    InitialiseDrops(0.0f, kFallTime);  // lands where it was thrown, so a member can stand there
    const Vec3 spawn(0, 0, 10);
    ItemDropBehaviour* coin = Throw(DropableItemType::Money, 7, spawn, 1.5f);
    // The delay counts from the landing, not from the throw. The coin lands at 0.5 s and becomes
    // collectable at 2.0 s; the check after the next two waits is at 1.85 s, where a delay counted
    // from the throw would already have ended at 1.5 s.
    Seconds(kFallTime + 0.05f);
    Member(spawn);
    Seconds(1.3f);
    EXPECT_FALSE(coin->IsCollectable());
    EXPECT_EQ(Money(), 0) << "touching it before the delay does nothing";
    Seconds(0.3f + ItemDropBehaviour::kPickFlightTime + 0.05f);
    EXPECT_EQ(Money(), 7);
    EXPECT_FALSE(coin->GetGameObject().IsActiveSelf()) << "back in its pool";
}

TEST_F(DropTest, PaysOnceWhenSeveralMembersTouchItTogether) {
    InitialiseDrops(0.0f, kFallTime);
    const Vec3 spawn(0, 0, 10);
    ItemDropBehaviour* coin = Throw(DropableItemType::Money, 4, spawn);
    // All three stand within reach before the coin lands, so they compete for it at the same
    // moment; paying each of them would give 12 instead of 4.
    CharacterBehavior& first = Member(spawn);
    Member(spawn);
    Member(spawn + Vec3(0.2f, 0, 0));
    Seconds(kFallTime + ItemDropBehaviour::kPickFlightTime + 0.2f);
    EXPECT_EQ(Money(), 4);
    // Picking again (an automatic pick-up arriving late) changes nothing.
    coin->Pick(&first, true);
    Seconds(0.3f);
    EXPECT_EQ(Money(), 4);
}

TEST_F(DropTest, HealItemFliesIntoTheMemberAndHealsTheSquad) {
    GameController::StartLevel();
    Frames(2);
    PlayerBehavior* squad = PlayerBehavior::Instance();
    ASSERT_NE(squad, nullptr);
    CharacterBehavior* member = squad->GetFirstCharacter();
    ASSERT_NE(member, nullptr);
    // The squad's health comes from the upgrades; give the member its own so the test does not
    // depend on them.
    ASSERT_NE(member->GetHealth(), nullptr);
    member->GetHealth()->Initialise(10.0f);
    const float full = member->GetCurrentHealth();
    // With a full health of 10, this leaves 2.5, and the heal of 5 then brings it to 7.5. Staying
    // under the maximum matters, as a capped result would hide a wrong amount.
    member->TakeDamage(full * 0.75f, Vec3());
    const float hurt = member->GetCurrentHealth();
    const float heal = full * 0.5f;  // ends below the maximum

    // Amounts are whole numbers; the heal item pays its amount as a float.
    const auto amount = static_cast<int32_t>(heal);
    ASSERT_GT(amount, 0);
    // Thrown 30 ahead so that the running squad cannot reach it during the fall; only the explicit
    // Pick below starts its flight.
    ItemDropBehaviour* item = Throw(DropableItemType::Heal, amount, member->GetTransform().GetPosition() + Vec3(0, 0, 30));
    ASSERT_NE(item, nullptr);
    EXPECT_NE(dynamic_cast<HealDropBehaviour*>(item), nullptr) << "from the authored heal template";
    Seconds(kFallTime + 0.05f);
    item->Pick(member, true);
    Frames(2);
    EXPECT_FLOAT_EQ(member->GetCurrentHealth(), hurt) << "pays when it arrives";
    Seconds(ItemDropBehaviour::kPickFlightTime);
    EXPECT_FLOAT_EQ(member->GetCurrentHealth(), std::min(full, hurt + static_cast<float>(amount)));
    EXPECT_EQ(Money(), 0);
    // Compared as a world height, not as an offset from the member.
    EXPECT_NEAR(item->GetTransform().GetPosition().y, ItemDropBehaviour::kPickFlightHeight, 1e-4f);
}

// The squad runs past coins lying beside its path (classic mode, 8 a second): one within the
// magnet's reach flies into the member and pays when it arrives; one farther off, and one not
// yet collectable while the squad passes, stay where they are.
TEST_F(DropTest, CoinsBesideThePathFlyToThePassingSquadWithinTheMagnetsReach) {
    InitialiseDrops(0.0f, kFallTime);  // each lands where it was thrown
    GameController::StartLevel();
    Frames(2);
    CharacterBehavior* member = PlayerBehavior::Instance()->GetFirstCharacter();
    ASSERT_NE(member, nullptr);
    const Vec3 start = member->GetTransform().GetPosition();
    // The magnet reaches 3, so a coin 2.5 to the side is drawn in once the squad is about 1.66
    // short of it (the root of 9 - 6.25). That is after some 7.3 of running, or 0.9 s at 8 a
    // second, when the coin has already landed.
    ItemDropBehaviour* near = Throw(DropableItemType::Money, 3, start + Vec3(2.5f, 0, 9));
    // At 3.5 to the side it stays outside the reach of 3 even at the moment the squad is level
    // with it.
    ItemDropBehaviour* far = Throw(DropableItemType::Money, 5, start + Vec3(-3.5f, 0, 9));
    // Near enough at 2.5, but collectable only at about 3.5 s (fall plus delay), when the squad is
    // far beyond it.
    ItemDropBehaviour* late = Throw(DropableItemType::Money, 7, start + Vec3(-2.5f, 0, 9), 3.0f);
    ASSERT_FLOAT_EQ(near->GetMagnetRadius(), 3.0f) << "the shipped coin's reach";

    // The limit of 120 frames turns a coin that is never drawn in into a failed assertion instead
    // of an endless loop.
    int frames = 0;
    while (!near->IsPicked() && frames++ < 120) Frames(1);
    ASSERT_TRUE(near->IsPicked());
    const Vec3 from = near->GetTransform().GetPosition();
    const Vec3 to = member->GetTransform().GetPosition();
    EXPECT_LE(std::hypot(to.x - from.x, to.z - from.z), 3.0f + 1e-3f);
    EXPECT_GT(std::hypot(to.x - from.x, to.z - from.z), 2.0f) << "drawn in, not touched";
    EXPECT_EQ(Money(), 0) << "pays when it arrives";

    // Brackets the payment: two frames before the flight time is up the coin is still on its way,
    // and one frame after it the money is there.
    Seconds(ItemDropBehaviour::kDefaultMagnetFlightTime - 2 * kFrame);
    EXPECT_TRUE(near->GetGameObject().IsActiveSelf());
    const Vec3 flying = near->GetTransform().GetPosition();
    const Vec3 target = member->GetTransform().GetPosition();
    EXPECT_LT(std::hypot(target.x - flying.x, target.z - flying.z), 0.3f) << "it follows the running member";
    Seconds(3 * kFrame);
    EXPECT_EQ(Money(), 3);
    EXPECT_FALSE(near->GetGameObject().IsActiveSelf());

    Seconds(3.0f);
    EXPECT_EQ(Money(), 3);
    EXPECT_TRUE(far->IsCollectable() && !far->IsPicked());
    EXPECT_TRUE(late->IsCollectable() && !late->IsPicked()) << "the squad was gone when it became collectable";
}

TEST_F(DropTest, PickWithoutFlightAndSquadClearPayNothing) {
    ItemDropBehaviour* picked = Throw(DropableItemType::Money, 2, Vec3(0, 0, 10));
    ItemDropBehaviour* landed = Throw(DropableItemType::Money, 2, Vec3(0, 0, 12));
    Seconds(kFallTime + 0.05f);
    // Thrown after the wait, so it is still in the air when the squad is cleared, while the one
    // before it has landed.
    ItemDropBehaviour* flying = Throw(DropableItemType::Money, 2, Vec3(0, 0, 14));
    picked->Pick(nullptr, false);
    EXPECT_FALSE(picked->GetGameObject().IsActiveSelf());
    PlayerBehavior::Instance()->Clear();
    EXPECT_FALSE(landed->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(flying->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(MovementManager::IsRegistered(*landed));
    // Longer than the fall time, so a landing left pending by the clear would show up here.
    Seconds(1.0f);
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(flying->IsCollectable()) << "a cleared throw does not land later";
}

TEST_F(DropTest, MissingProviderOrAnimationIsLoggedAndMakesNothing) {
    LogCapture capture;
    DropData data;
    data.dropType = DropableItemType::None;
    EXPECT_EQ(Drop::DropItem(data, Vec3(), Vec3(), DropFallingStyle::Default, -1.0f, false), nullptr);
    EXPECT_TRUE(capture.Contains("Drop item of type None wasn't found."));
    data.dropType = DropableItemType::Money;
    // Money has a provider, so this call gets as far as the animation, and the fixture sets up
    // only the Default one.
    EXPECT_EQ(Drop::DropItem(data, Vec3(), Vec3(), DropFallingStyle::Bonus, -1.0f, false), nullptr);
    EXPECT_TRUE(capture.Contains("Drop falling style of type Bonus wasn't found."));

    // Unloading twice: the second finds an empty registry and does nothing.
    capture.Clear();
    Drop::Unload();
    Drop::Unload();
    EXPECT_TRUE(capture.Entries().empty());
    // The fixture registered the heal item, so a null here comes from the unloading.
    EXPECT_EQ(Drop::GetDropItem(DropableItemType::Heal), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
