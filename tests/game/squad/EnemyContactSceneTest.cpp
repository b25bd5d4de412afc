// Enemies meeting the squad in the real Game scene, on one-enemy levels authored here: an enemy
// stands at the squad instead of walking through it, and fights on from there.
#include "SquadFixture.h"

#include "game/squad/EnemyBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VolumeOverlap.h"

#include <fstream>

namespace Lumora::Testing {
namespace {

class EnemyContactSceneTest : public GameFlowFixture {
protected:
    // The one level of the catalogue: an armed enemy of 1000 health at (x, 0, 25), nothing else
    // on the road before a far finish.
    void LaunchWithEnemy(const char* movementMode, float x) {
        editContent = [movementMode, x](const std::filesystem::path& content) {
            nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(content / "levels" / "LevelsDatabase.json"));
            catalogue["levels"] = {"contact_test"};
            std::ofstream(content / "levels" / "LevelsDatabase.json") << catalogue.dump(2);
            nlohmann::json level = nlohmann::json::parse(std::ifstream(content / "levels" / "level_01.json"));
            level["movementMode"] = movementMode;
            for (const char* list : {"gatesData", "boostersData", "obstaclesData"}) level[list] = nlohmann::json::array();
            level["enemiesData"] = {{{"id", "enemy_soldier"}, {"position", {x, 0, 25}}, {"dropType", "None"},
                                     {"dropCurrencyType", "Money"}, {"dropItemsCount", 0}, {"dropItemValue", 0},
                                     {"health", 1000}, {"damage", 1}, {"fireRate", 2}, {"gunId", "pistol"}}};
            level["finishLevelData"] = {{{"id", "finish_line"}, {"position", {0, 0, 400}}}};
            std::ofstream(content / "levels" / "contact_test.json") << level.dump(2);
        };
        Launch();
        Frames(1);
        PlayerBehavior::Instance()->GetPlayerStats().SetHealthOverride({true, 10.0f});
        GameController::StartLevel();
        Frames(1);
        member_ = Ref<CharacterBehavior>(PlayerBehavior::Instance()->GetFirstCharacter());
        ASSERT_TRUE(member_);
        // It deals its 10 at the touch and takes nothing back, so both stay for the test.
        member_->MakeImmortal();
        for (GameObject* root : GetWorld().GetRoots()) {
            std::vector<EnemyBehavior*> found;
            root->GetComponentsInChildren<EnemyBehavior>(found);
            for (EnemyBehavior* enemy : found) {
                if (enemy->GetGameObject().IsActiveInHierarchy()) enemy_ = Ref<EnemyBehavior>(enemy);
            }
        }
        ASSERT_TRUE(enemy_);
    }

    // How far the enemy's volume reaches into the member's along the road (negative: a gap).
    float Overlap() const {
        const Aabb enemy = ComputeBounds(enemy_->GetGameObject().GetComponent<Collider>()->ComputeWorldVolume());
        const Aabb member = ComputeBounds(member_->GetCollider()->ComputeWorldVolume());
        return member.max.z - enemy.min.z;
    }
    float EnemyZ() const { return enemy_->GetTransform().GetPosition().z; }
    float EnemyHealth() const { return enemy_->GetHealth()->GetCurrentHealth(); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    Ref<CharacterBehavior> member_;
    Ref<EnemyBehavior> enemy_;
};

// Sideways, the road comes to the squad: the enemy walks up, stops at the touch and stands there
// firing; the touch trades health once (the Part's contact), the squad's bullets do the rest.
TEST_F(EnemyContactSceneTest, AnEnemyWalkingUpStopsAtTheSquadAndKeepsFiring) {
    LaunchWithEnemy("Sideways", 0.0f);
    Seconds(2.0f);
    EXPECT_FALSE(enemy_->IsHeldBySquad()) << "still on its way";
    Seconds(2.0f);
    ASSERT_TRUE(enemy_->IsHeldBySquad());
    EXPECT_NEAR(Overlap(), EnemyBehavior::kContactOverlap, 0.02f) << "stands at contact distance";
    const float standsAt = EnemyZ();
    const int volleys = enemy_->GetVolleyCount();
    const float health = EnemyHealth();
    EXPECT_LE(health, 990.0f) << "the touch dealt the member's 10";

    Seconds(2.0f);
    EXPECT_NEAR(EnemyZ(), standsAt, 0.01f) << "it does not walk on through the squad";
    EXPECT_GE(enemy_->GetVolleyCount(), volleys + 3) << "firing at 2 a second the whole time";
    EXPECT_LT(EnemyHealth(), health) << "shot at meanwhile";
    EXPECT_GT(EnemyHealth(), 900.0f) << "and touched only once: a touch would take 10 more";
    EXPECT_FLOAT_EQ(member_->GetCurrentHealth(), 10.0f);
}

// Classic, the squad runs on into a standing enemy: it is pushed ahead at the touch instead of
// being run through.
TEST_F(EnemyContactSceneTest, ASquadRunningIntoAnEnemyPushesItAhead) {
    LaunchWithEnemy("Classic", 0.0f);
    Seconds(3.5f);
    ASSERT_TRUE(enemy_->IsHeldBySquad());
    const float pushedTo = EnemyZ();
    EXPECT_GT(pushedTo, 25.5f);
    Seconds(1.0f);
    EXPECT_NEAR(EnemyZ() - pushedTo, 8.0f, 0.5f) << "at the squad's running speed";
    EXPECT_NEAR(Overlap(), EnemyBehavior::kContactOverlap, 0.2f);
    EXPECT_GT(EnemyHealth(), 900.0f) << "one touch, not one per step";
}

// An enemy in another lane passes by: only what stands in its way holds it.
TEST_F(EnemyContactSceneTest, AnEnemyInAnotherLaneWalksPast) {
    LaunchWithEnemy("Sideways", 3.0f);
    Seconds(5.0f);
    EXPECT_FALSE(enemy_->IsHeldBySquad());
    EXPECT_LT(EnemyZ(), member_->GetTransform().GetPosition().z - 5.0f);
}

}  // namespace
}  // namespace Lumora::Testing
