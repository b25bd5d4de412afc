#include "TrackFixture.h"

#include "game/squad/CharacterBehavior.h"
#include "game/track/ItemDropBehaviour.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

#include <cmath>

namespace Lumora::Testing {
namespace {

class DropTest : public TrackFixture {
protected:
    static constexpr float kFallTime = 0.5f;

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
    Seconds(kFallTime + 0.05f);
    Member(spawn);
    Seconds(1.3f);
    EXPECT_FALSE(coin->IsCollectable());
    EXPECT_TRUE(credits.empty()) << "touching it before the delay does nothing";
    Seconds(0.3f + ItemDropBehaviour::kPickFlightTime + 0.05f);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].currency, CurrencyType::Money);
    EXPECT_EQ(credits[0].amount, 7);
    EXPECT_FALSE(coin->GetGameObject().IsActiveSelf()) << "back in its pool";
}

TEST_F(DropTest, PaysOnceWhenSeveralMembersTouchItTogether) {
    InitialiseDrops(0.0f, kFallTime);
    const Vec3 spawn(0, 0, 10);
    ItemDropBehaviour* coin = Throw(DropableItemType::Money, 4, spawn);
    CharacterBehavior& first = Member(spawn);
    Member(spawn);
    Member(spawn + Vec3(0.2f, 0, 0));
    Seconds(kFallTime + ItemDropBehaviour::kPickFlightTime + 0.2f);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].amount, 4);
    // Picking again (an automatic pick-up arriving late) changes nothing.
    coin->Pick(&first, true);
    Seconds(0.3f);
    EXPECT_EQ(credits.size(), 1u);
}

TEST_F(DropTest, HealItemFliesIntoTheMemberAndHeals) {
    ItemDropBehaviour* heal = Throw(DropableItemType::Heal, 3, Vec3(0, 0, 10));
    ASSERT_NE(heal, nullptr);
    EXPECT_NE(dynamic_cast<HealDropBehaviour*>(heal), nullptr) << "from the authored heal template";
    Seconds(kFallTime + 0.05f);
    CharacterBehavior& member = Member(Vec3(4, 0, 4));
    heal->Pick(&member, true);
    Frames(2);
    EXPECT_TRUE(heals.empty()) << "pays when it arrives";
    Seconds(ItemDropBehaviour::kPickFlightTime);
    EXPECT_EQ(heals, std::vector<float>{3.0f});
    EXPECT_TRUE(credits.empty());
    const Vec3 arrived = heal->GetTransform().GetPosition();
    EXPECT_NEAR(arrived.x, 4.0f, 1e-4f);
    EXPECT_NEAR(arrived.y, ItemDropBehaviour::kPickFlightHeight, 1e-4f);
}

TEST_F(DropTest, PickWithoutFlightAndSquadClearPayNothing) {
    ItemDropBehaviour* picked = Throw(DropableItemType::Money, 2, Vec3(0, 0, 10));
    ItemDropBehaviour* lying = Throw(DropableItemType::Money, 2, Vec3(0, 0, 12));
    ItemDropBehaviour* flying = Throw(DropableItemType::Money, 2, Vec3(0, 0, 14));
    picked->Pick(nullptr, false);
    EXPECT_FALSE(picked->GetGameObject().IsActiveSelf());
    EXPECT_EQ(ItemDropBehaviour::LyingAroundCount(), 2u);
    Drop::DisableDroppedItems();
    EXPECT_FALSE(lying->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(flying->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(MovementManager::IsRegistered(*lying));
    Seconds(1.0f);
    EXPECT_TRUE(credits.empty());
    EXPECT_FALSE(lying->IsCollectable()) << "a cleared throw does not land later";
}

TEST_F(DropTest, MissingProviderOrAnimationIsLoggedAndMakesNothing) {
    LogCapture capture;
    DropData data;
    data.dropType = DropableItemType::None;
    EXPECT_EQ(Drop::DropItem(data, Vec3(), Vec3(), DropFallingStyle::Default, -1.0f, false), nullptr);
    EXPECT_TRUE(capture.Contains("Drop item of type None wasn't found."));
    data.dropType = DropableItemType::Money;
    EXPECT_EQ(Drop::DropItem(data, Vec3(), Vec3(), DropFallingStyle::Bonus, -1.0f, false), nullptr);
    EXPECT_TRUE(capture.Contains("Drop falling style of type Bonus wasn't found."));
    EXPECT_EQ(ItemDropBehaviour::LyingAroundCount(), 0u);

    // Unloading twice: the second finds an empty registry and does nothing.
    capture.Clear();
    Drop::Unload();
    Drop::Unload();
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(Drop::GetDropItem(DropableItemType::Heal), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
