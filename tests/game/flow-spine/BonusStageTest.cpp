/*
 * Plays levels through the real menu, controllers and UI, and checks what the bonus stage does at
 * its finishes, chest, obstacles and track. Most tests press Play through StartLevel, place a
 * Runner on a finish line and step frames, so the contact reaches the stage the way a squad
 * member's would. The frame counts matter: 60 frames make a second, and the chest completes the
 * level three seconds after it opens. Level number, balance and bonus stage id are read before the
 * action and compared afterwards, so the tests do not depend on particular starting values. The
 * last tests measure the geometry of the stretch, in the classic and in the sideways mode.
 */
#include "GameFlowFixture.h"

#include "core/save/SaveController.h"
#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/FloatingCloud.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/level/LevelSpawner.h"
#include "game/movement/MovementManager.h"
#include "game/records/LevelData.h"
#include "game/records/MovementModeType.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/IObstacle.h"
#include "game/squad/ITargetable.h"
#include "game/squad/PlayerBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/BonusStageSave.h"
#include "game/stage/ChestBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/stage/SecondStageFinishBehavior.h"
#include "game/track/ItemDropBehaviour.h"
#include "game/track/ObstacleBehavior.h"
#include "game/track/ObstacleIniter.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Lumora {
namespace {

constexpr const char* kPlayButton = "Game UI/Main Menu/Play Button";
constexpr const char* kLeaveCompletion = "Game UI/Complete/No Thanks";

class BonusStageTest : public Testing::GameFlowFixture {
protected:
    // Returns a reference, so the checks inside are EXPECTs: the ASSERT macros only work in
    // functions that return void. The frames on both sides of the press let the menu come up and
    // the press take effect before the stage is looked up.
    BonusStageBehavior& StartLevel() {
        Launch();
        Frames(2);
        EXPECT_TRUE(ClickObject(GetWorld(), kPlayButton));
        Frames(2);
        LevelSpawner* spawner = LevelController::GetLevelSpawner();
        EXPECT_NE(spawner, nullptr);
        BonusStageBehavior* stage = spawner ? spawner->GetBonusStage() : nullptr;
        EXPECT_NE(stage, nullptr);
        return *stage;
    }

    // Stand-ins for squad members: a character with a small trigger volume, dropped at `at`.
    GameObject& Runner(const Vec3& at) {
        // Nothing is triggered by creating the runner; the finish notices it only once frames are
        // stepped. Runners created without a Frames call between them therefore arrive in the same
        // step.
        GameObject& runner = GetWorld().CreateObject("Runner");
        runner.AddComponent<CharacterBehavior>();
        auto& collider = runner.AddComponent<BoxCollider>();
        collider.size = {0.5f, 1.0f, 0.5f};
        runner.GetTransform().SetPosition(at);
        return runner;
    }

    // Back to the menu as a player goes: the completion page's button, once it takes a press.
    void LeaveCompletionPage() {
        // Waits at most 1200 frames, which is 20 seconds. If the button never takes a press, the
        // loop just ends and the assertion below reports it. That assertion leaves only this
        // helper, not the test that called it.
        for (int i = 0; i < 20 * 60 && !CanClickObject(GetWorld(), kLeaveCompletion); ++i) Frames(1);
        ASSERT_TRUE(ClickObject(GetWorld(), kLeaveCompletion));
        Settle();
    }

    // Drops on the road or in flight.
    size_t ActiveDrops() {
        size_t count = 0;
        for (GameObject* root : GetWorld().GetRoots()) {
            std::vector<ItemDropBehaviour*> drops;
            root->GetComponentsInChildren<ItemDropBehaviour>(drops);
            // Activity is asked of the hierarchy, so a drop under an inactive parent is not
            // counted either. Callers compare two counts rather than rely on an absolute number.
            for (ItemDropBehaviour* drop : drops) count += drop->GetGameObject().IsActiveInHierarchy() ? 1 : 0;
        }
        return count;
    }

    // Looks the save object up at each call, so a call before and one after an action show whether
    // the action moved the id.
    int32_t BonusStageId() {
        return SaveController::GetSaveObject<BonusStageSave>(BonusStageSave::SAVE_NAME)->GetBonusStageId();
    }
};

TEST_F(BonusStageTest, TheSquadCrossingTheFirstFinishShakesTheChestOnceAndStartsStageTwo) {
    BonusStageBehavior& stage = StartLevel();
    FirstStageFinishBehavior* first = stage.GetFirstStageFinish();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(stage.GetChest(), nullptr);
    auto* animator = stage.GetChest()->GetGameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const Vec3 line = first->GetTransform().GetPosition();
    ASSERT_EQ(LevelController::GetStageId(), 1);
    // Gives x offsets of -1, 0 and 1. With boxes 0.5 wide the three runners stand clear of one
    // another, yet all touch the line in the same step, which is what could shake the chest three
    // times.
    for (int i = 0; i < 3; ++i) Runner(line + Vec3{-1.0f + i, 0.5f, 0.0f});
    Frames(3);
    EXPECT_EQ(LevelController::GetStageId(), 2);
    EXPECT_TRUE(stage.IsStarted());
    EXPECT_EQ(animator->TriggerCount(ChestBehavior::SHAKE_TRIGGER), 1);
    // Crossing the first finish must only shake the chest; opening belongs to the second finish.
    EXPECT_EQ(animator->TriggerCount(ChestBehavior::OPEN_TRIGGER), 0);
}

TEST_F(BonusStageTest, TwoCharactersAtTheSecondFinishInOneStepCountItOnceAndCompleteThreeSecondsLater) {
    BonusStageBehavior& stage = StartLevel();
    SecondStageFinishBehavior* finish = stage.GetFinish();
    ASSERT_NE(finish, nullptr);
    // Id and balance have to be read before the runners exist, because both change as soon as the
    // finish is touched.
    const int32_t before = BonusStageId();
    const int32_t moneyBefore = CurrencyController::Get(CurrencyType::Money);
    const Vec3 line = finish->GetTransform().GetPosition();
    Runner(line + Vec3{-0.5f, 0.5f, 0.0f});
    Runner(line + Vec3{0.5f, 0.5f, 0.0f});
    Frames(3);
    // Counting per character instead of per crossing would give before + 2 here, and the money
    // check below would be off by a second reward.
    EXPECT_EQ(BonusStageId(), before + 1);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), moneyBefore + stage.GetChest()->GetRewardAmount());
    EXPECT_TRUE(stage.GetChest()->IsOpened());
    // Play stops as soon as the chest is reached, while the level's completion is still to come.
    EXPECT_FALSE(GameController::IsGameplayActive());
    EXPECT_TRUE(stage.IsCompletionPending());
    // 2.9 seconds are 174 frames, 177 with the three above, so the 180 frame delay cannot have run
    // out. The 12 further frames bring the total to 189, past the end even if the chest opened in
    // the third frame.
    Frames(int(2.9f * 60));
    EXPECT_TRUE(stage.IsCompletionPending());
    Frames(12);
    EXPECT_FALSE(stage.IsCompletionPending());
}

// The reward is paid at once; the game page's counter shows it arriving with the coins.
TEST_F(BonusStageTest, TheOpenedChestsCoinsFlyToTheCounterWhichCountsUpToTheNewBalance) {
    BonusStageBehavior& stage = StartLevel();
    // A fixed balance makes the counter's text predictable: 50 before, 150 once the chest's 100
    // has been added.
    CurrencyController::Set(CurrencyType::Money, 50);
    GameObject* coins = GetWorld().FindObject("Game UI/Game/Safe Area/Coins");
    ASSERT_NE(coins, nullptr);
    auto* counter = coins->GetComponent<CurrencyUIPanelSimple>();
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->GetText()->GetText(), "50");

    Runner(stage.GetFinish()->GetTransform().GetPosition() + Vec3{0.0f, 0.5f, 0.0f});
    // Kept to two frames so that the chest has opened but no coin has reached the counter yet. A
    // longer wait would spoil the check that the text still reads 50.
    Frames(2);
    ASSERT_TRUE(stage.GetChest()->IsOpened());
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 150) << "paid at once";
    ASSERT_NE(FloatingCloud::GetInstance(), nullptr);
    EXPECT_GT(FloatingCloud::GetInstance()->ActiveFlightCount(), 0u);
    EXPECT_EQ(counter->GetText()->GetText(), "50") << "no coin has landed yet";

    std::vector<int> shown;
    for (int i = 0; i < 3 * 60 && FloatingCloud::GetInstance()->ActiveFlightCount() > 0; ++i) {
        // Steps before reading, so the frame in which the last flight ends is still recorded.
        // Otherwise the final value could be missed.
        Frames(1);
        const int value = std::stoi(counter->GetText()->GetText());
        // Stores a value only when it differs from the previous one: readings of 50, 50, 60 become
        // 50, 60. The size is thus the number of distinct steps, not of frames, and a counter that
        // jumped straight to 150 would fail the check below.
        if (shown.empty() || shown.back() != value) shown.push_back(value);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.size(), 3u) << "it counts up in steps";
    // Equal neighbours are never stored, so sorted here means that the counter rose at each step
    // and never fell back.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 150);
    EXPECT_TRUE(counter->IsListening()) << "back to following the balance";
}

TEST_F(BonusStageTest, ReturningToTheMenuWithinTheDelayCancelsTheCompletion) {
    BonusStageBehavior& stage = StartLevel();
    const int levelBefore = GameController::LevelNumber();
    Runner(stage.GetFinish()->GetTransform().GetPosition() + Vec3{0.0f, 0.5f, 0.0f});
    // One second into the three second wait, so the completion is still pending when the menu is
    // asked for.
    Frames(60);
    ASSERT_TRUE(stage.IsCompletionPending());
    GameController::ReturnToMainMenu();
    // Four seconds outlast the two that remained. A completion that was not cancelled would have
    // raised the level number by now.
    Frames(4 * 60);
    EXPECT_EQ(GameController::LevelNumber(), levelBefore);
}

// The chest is open and its completion pending when the squad's last member dies in stage 2: the
// death ends the level, and the chest's delayed call three seconds later finds it ended.
TEST_F(BonusStageTest, TheLastMemberDyingDuringTheChestsWaitEndsTheLevelOnce) {
    BonusStageBehavior& stage = StartLevel();
    const int levelBefore = GameController::LevelNumber();
    // The host's calls are counted from here on, so that only the ads of this level's ending enter
    // the comparison.
    const size_t adsBefore = host->Count("ShowAD_YS");
    // Puts the level into stage 2 directly, without crossing the first finish. The stage decides
    // what the death below means: here it completes the level.
    LevelController::ReachedSecondStage();
    Runner(stage.GetFinish()->GetTransform().GetPosition() + Vec3{0.0f, 0.5f, 0.0f});
    Frames(30);
    ASSERT_TRUE(stage.IsCompletionPending());
    PlayerBehavior* squad = PlayerBehavior::Instance();
    ASSERT_NE(squad, nullptr);
    // With exactly one character in the squad, the hit on the front one is sure to be the last
    // member's death.
    ASSERT_EQ(squad->GetCharactersCount(), 1u);
    squad->GetCharacters().front()->TakeDamage(1000.0f, Vec3());
    // Checked without stepping a frame: the completion happens inside the TakeDamage call, ahead
    // of the chest's own.
    EXPECT_EQ(GameController::LevelNumber(), levelBefore + 1);

    // With the 30 frames above this makes 270, well past the chest's 180, so its delayed call has
    // had its turn before the counts are compared.
    Frames(4 * 60);
    EXPECT_FALSE(stage.IsCompletionPending());
    EXPECT_EQ(GameController::LevelNumber(), levelBefore + 1);  // no level is skipped
    // Level number, ad, sound and page are all checked because a second completion could repeat
    // any one of them.
    EXPECT_EQ(host->Count("ShowAD_YS"), adsBefore + 1);
    EXPECT_EQ(SoundsPlayed("win"), 1u);
    EXPECT_EQ(ShownPages(), "complete");
}

// The other order: the chest's completion comes first, and a death afterwards changes nothing.
TEST_F(BonusStageTest, ADeathAfterTheChestsCompletionDoesNotCompleteTheLevelAgain) {
    BonusStageBehavior& stage = StartLevel();
    const int levelBefore = GameController::LevelNumber();
    LevelController::ReachedSecondStage();
    Runner(stage.GetFinish()->GetTransform().GetPosition() + Vec3{0.0f, 0.5f, 0.0f});
    // Long enough for the chest's three second delay to run out, so the level is already completed
    // when the damage comes.
    Frames(4 * 60);
    ASSERT_EQ(GameController::LevelNumber(), levelBefore + 1);
    PlayerBehavior::Instance()->GetCharacters().front()->TakeDamage(1000.0f, Vec3());
    Frames(2);
    EXPECT_EQ(GameController::LevelNumber(), levelBefore + 1);
    EXPECT_EQ(SoundsPlayed("win"), 1u);
}

TEST_F(BonusStageTest, OnlyALevelWhoseChestWasReachedMovesTheNextLevelToTheOtherStage) {
    BonusStageBehavior& first = StartLevel();
    // Kept as a copy of the name: leaving the completion page brings in the next level, and
    // `first` must not be used after that.
    const std::string firstStage = first.GetGameObject().GetName();
    const int32_t before = BonusStageId();
    Runner(first.GetFinish()->GetTransform().GetPosition() + Vec3{0.0f, 0.5f, 0.0f});
    // The id moves when the chest is reached, but the completion page only comes after the delay,
    // so the wait must cover more than 180 frames.
    Frames(4 * 60);
    EXPECT_EQ(BonusStageId(), before + 1);
    LeaveCompletionPage();
    BonusStageBehavior* second = LevelController::GetLevelSpawner()->GetBonusStage();
    ASSERT_NE(second, nullptr);
    // The second level overrides nothing: the counter alone picks its stage.
    EXPECT_NE(second->GetGameObject().GetName(), firstStage);

    // This squad crosses the first finish and dies in the bonus stage: the level completes but
    // the chest was never reached.
    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    Frames(2);
    LevelController::ReachedSecondStage();
    // Completes the level without touching the second finish, so no chest opens. If the id
    // followed completions instead of chests, it would be before + 2 at the end.
    GameController::OnLevelComplete();
    Frames(2);
    EXPECT_EQ(BonusStageId(), before + 1);
}

// The stage's own obstacles are the level's kind: they stand with their authored health on their
// label, move towards the squad where the mode moves elements, take shots (the ITargetable call a
// squad bullet makes), break once and throw out their drop.
TEST_F(BonusStageTest, ItsOwnObstaclesAreShotBrokenAndDropLikeTheLevels) {
    for (const char* mode : {"Classic", "Sideways"}) {
        SCOPED_TRACE(mode);
        nlohmann::json level = EmptyLevel();
        level["movementMode"] = mode;
        LaunchLevel(level);
        Frames(2);
        ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
        Frames(2);
        BonusStageBehavior* stage = LevelController::GetLevelSpawner()->GetBonusStage();
        ASSERT_NE(stage, nullptr);
        const std::vector<ObstacleBehavior*> obstacles = stage->GetObstacles();
        ASSERT_FALSE(obstacles.empty());
        // The first obstacle stands for the rest; the checks below need only one.
        ObstacleBehavior& obstacle = *obstacles.front();
        const auto* initer = obstacle.GetGameObject().GetComponent<ObstacleIniter>();
        ASSERT_NE(initer, nullptr);
        const float health = static_cast<float>(initer->GetLevelData().GetHealth());
        // The first shot takes 2, so the obstacle needs more than that to be still standing for
        // the check of partial damage.
        ASSERT_GT(health, 2.0f);
        EXPECT_EQ(obstacle.GetHealth(), health);
        EXPECT_EQ(obstacle.GetGameObject().FindChild("Visuals/Health")->GetComponent<Text>()->GetText(),
                  std::to_string(static_cast<int>(health)));
        EXPECT_TRUE(MovementManager::IsRegistered(obstacle));

        const float z = obstacle.GetTransform().GetPosition().z;
        Frames(30);
        // The obstacle approaches by lowering its z, hence start minus now: a positive value means
        // that it came closer. More than 3 units in 30 frames is a speed above 6 units a second.
        const float moved = z - obstacle.GetTransform().GetPosition().z;
        if (std::string(mode) == "Sideways") {
            EXPECT_GT(moved, 3.0f) << "half a second at the mode's element speed";
        } else {
            EXPECT_EQ(moved, 0.0f);
        }

        int destroyed = 0;
        // The listener captures `destroyed`, a local of this pass, by reference. The event belongs
        // to the class and not to this obstacle, so the listener is removed below before the
        // variable goes away.
        const auto counter = ObstacleBehavior::OnObstacleDestroyed().AddListener([&](IObstacle&) { ++destroyed; });
        auto* target = obstacle.GetGameObject().GetComponent<ITargetable>();
        ASSERT_NE(target, nullptr);
        target->GetHit(2.0f, obstacle.GetTransform().GetPosition(), 1.0f);
        EXPECT_EQ(obstacle.GetHealth(), health - 2.0f);
        // Read after the first shot, so the difference of one covers just the breaking.
        const size_t dropsBefore = ActiveDrops();
        // Both shots carry the full health although 2 is already gone: from 10, the first shot
        // leaves 8 and this one breaks it. The second lands on an obstacle already broken and must
        // neither raise the event nor drop again.
        target->GetHit(health, obstacle.GetTransform().GetPosition(), 1.0f);
        target->GetHit(health, obstacle.GetTransform().GetPosition(), 1.0f);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(ActiveDrops(), dropsBefore + 1);
        ObstacleBehavior::OnObstacleDestroyed().RemoveListener(counter);
        Stop();
    }
}

TEST_F(BonusStageTest, StripesRepeatThePaletteInOrder) {
    BonusStageBehavior& stage = StartLevel();
    // The stripes are looked up by the names they have in this one stage, so the test is skipped
    // when the first level uses another.
    if (stage.GetGameObject().GetName() != "Bonus Stage Stripes") GTEST_SKIP() << "the first level uses another stage";
    std::vector<Color> colors;
    // Names count from 1 and the vector from 0: colors[0] is Stripe 1 and colors[4] is Stripe 5.
    for (int i = 1; i <= 5; ++i) {
        GameObject* stripe = stage.GetGameObject().FindChild("Stripes/Stripe " + std::to_string(i));
        ASSERT_NE(stripe, nullptr);
        colors.push_back(stripe->GetComponent<MeshRenderer>()->GetColor());
    }
    // Five stripes, four colours: the fifth takes the first again.
    EXPECT_EQ(colors[4].r, colors[0].r);
    EXPECT_EQ(colors[4].g, colors[0].g);
    // Guards against stripes that are all one colour, which would satisfy the comparisons above.
    EXPECT_NE(colors[1].g, colors[0].g);
}

// Where the track comes to the squad, the whole stretch comes: its road and stripes keep their
// place beside its finish and chest; in the classic mode nothing of it moves, the squad runs.
TEST_F(BonusStageTest, InTheSidewaysModeTheWholeStretchComesTowardsTheSquad) {
    struct Case {
        int level;
        MovementModeType mode;
    } cases[] = {{0, MovementModeType::Classic}, {2, MovementModeType::Sideways}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Launch();
        Frames(1);
        GameController::ChooseLevel(c.level);
        Frames(1);
        // The level numbers are only a way to get each mode, so this fails early if a level's
        // authored mode changes.
        ASSERT_EQ(LevelController::GetLevelData()->GetMovementMode(), c.mode);
        ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
        BonusStageBehavior* stage = LevelController::GetLevelSpawner()->GetBonusStage();
        ASSERT_NE(stage, nullptr);
        ASSERT_FALSE(stage->GetCarriedParts().empty());
        GameObject* road = stage->GetGameObject().FindChild("Road");
        ASSERT_NE(road, nullptr);
        Transform& finish = stage->GetFinish()->GetTransform();
        Transform& chest = stage->GetChest()->GetTransform();
        // Start and offsets are taken right after the press, before any frame has run, so the
        // movement is measured in full.
        const float roadStart = road->GetTransform().GetPosition().z;
        const float toFinish = finish.GetPosition().z - roadStart;
        const float toChest = chest.GetPosition().z - roadStart;
        // One and a half seconds; in the sideways mode the road must have come more than 5 units
        // by then.
        Frames(90);
        const float moved = roadStart - road->GetTransform().GetPosition().z;
        if (c.mode == MovementModeType::Sideways) {
            EXPECT_GT(moved, 5.0f);
        } else {
            EXPECT_EQ(moved, 0.0f);
        }
        // The offset must survive the movement: a road going from 100 to 90 while its finish goes
        // from 120 to 110 keeps 20 between them. The tolerance allows for float rounding.
        EXPECT_NEAR(finish.GetPosition().z - road->GetTransform().GetPosition().z, toFinish, 1e-3f);
        EXPECT_NEAR(chest.GetPosition().z - road->GetTransform().GetPosition().z, toChest, 1e-3f);
        Stop();
    }
}

// Flat parts laid on one another must not share a height where they overlap: the depth buffer
// cannot tell coplanar faces apart and draws a shifting pattern of both, which showed as dark
// bands across the road where the bonus stretch lies on the level's road (all along it in the
// sideways mode, where the stretch slides over the road to the squad).
TEST_F(BonusStageTest, NoTwoOverlappingFlatPartsOfTheTrackShareAHeight) {
    constexpr float kDepthMargin = 0.005f;
    // The extent of one flat part in world space, as a box along the x and z axes, with the height
    // it lies at.
    struct Flat {
        std::string name;
        float minX, maxX, minZ, maxZ, y;
    };
    // Collects afresh at each call, because the parts may have moved or changed their activity
    // since the last one.
    auto flats = [&] {
        std::vector<Flat> found;
        for (GameObject* root : GetWorld().GetRoots()) {
            std::vector<MeshRenderer*> meshes;
            root->GetComponentsInChildren<MeshRenderer>(meshes);
            for (MeshRenderer* mesh : meshes) {
                const Transform& t = mesh->GetTransform();
                if (mesh->GetMesh() != "plane" || !mesh->GetGameObject().IsActiveInHierarchy()) continue;
                // The dot product is the cosine of the tilt, so 0.999 admits about 2.5 degrees.
                // Parts facing down give -1 and are left out too.
                if (Vec3::Dot(t.Up(), Vec3::Up()) < 0.999f) continue;  // only parts lying flat
                // The minima start huge and the maxima hugely negative, so the first corner
                // replaces them all.
                Flat f{mesh->GetGameObject().GetName(), 1e9f, -1e9f, 1e9f, -1e9f, t.GetPosition().y};
                // The plane's corners lie at half a unit on either side of its centre. Scaled by 4
                // in x and 10 in z at the origin, it spans -2 to 2 and -5 to 5. Going through
                // TransformPoint takes in the parents' scale and rotation as well.
                for (float x : {-0.5f, 0.5f}) {
                    for (float z : {-0.5f, 0.5f}) {
                        const Vec3 corner = t.TransformPoint({x, 0.0f, z});
                        f.minX = std::min(f.minX, corner.x), f.maxX = std::max(f.maxX, corner.x);
                        f.minZ = std::min(f.minZ, corner.z), f.maxZ = std::max(f.maxZ, corner.z);
                    }
                }
                found.push_back(f);
            }
        }
        return found;
    };
    auto expectApart = [&] {
        const std::vector<Flat> found = flats();
        // Without this, finding no planes at all would let the loops below pass with nothing
        // compared.
        EXPECT_GT(found.size(), 3u);
        for (size_t i = 0; i < found.size(); ++i) {
            // Starts behind i, so each pair is compared once and no part with itself.
            for (size_t j = i + 1; j < found.size(); ++j) {
                const Flat& a = found[i];
                const Flat& b = found[j];
                // Parts that only touch may share a height: z ranges 0 to 10 and 10 to 20 give 10
                // - 10 = 0, no overlap. Ranges 0 to 10 and 8 to 20 give 2. Both axes must overlap
                // for the parts to cover one another.
                const bool overlap = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX) > 1e-3f &&
                                     std::min(a.maxZ, b.maxZ) - std::max(a.minZ, b.minZ) > 1e-3f;
                if (overlap) {
                    EXPECT_GE(std::abs(a.y - b.y), kDepthMargin)
                        << a.name << " [" << a.minZ << ", " << a.maxZ << "] and " << b.name << " [" << b.minZ << ", " << b.maxZ << "]";
                }
            }
        }
    };
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        Launch();
        Frames(1);
        GameController::ChooseLevel(level);
        Frames(1);
        ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
        Frames(1);
        // Checked at the start and again after five seconds, since parts that lie apart at first
        // may come to overlap once the stretch moves.
        expectApart();
        Frames(5 * 60);  // in the sideways mode the stretch is on its way over the road by then
        expectApart();
        Stop();
    }
}

}  // namespace
}  // namespace Lumora
