/*
 * Runs the level generator on the shipped content and checks the levels it produces, then checks
 * the writer that gives levels their text. The fixture builds an engine, loads the templates and
 * then the catalogue, and its tests look records up in that one load. A generated level makes a
 * round trip: its text is read into level data, written again and compared, and the parsed level
 * is then checked element by element against the catalogue. The content paths are relative, so
 * these tests need a working directory that holds the content folder. Number formatting is tested
 * without the fixture.
 */
#include "RegisterGameComponents.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelFileReader.h"
#include "game/level/LevelFileWriter.h"
#include "game/level/LevelGenerator.h"
#include "game/records/CameraData.h"
#include "game/records/LevelsDatabase.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Lumora {
namespace {

// The shipped content as the tools read it.
class ShippedContent : public testing::Test {
protected:
    // The order matters: component types are registered before the templates that name them are
    // loaded, and the level content is read against the loaded templates. A fatal assertion in
    // SetUp keeps the test body from running, so a broken load shows up here and not as a crash
    // later.
    void SetUp() override {
        EngineSettings settings;
        settings.contentFolder = "content";
        engine_ = std::make_unique<Engine>(settings);
        RegisterGameComponents(engine_->GetRegistry());
        engine_->RegisterEngineComponents();
        ASSERT_TRUE(engine_->GetTemplates().LoadFolder("content/templates").errors.empty());
        levels_ = LoadLevelContent("content", engine_->GetTemplates());
        ASSERT_TRUE(levels_.Ok());
    }

    // Dereferences the database without a check, relying on the Ok() assertion in SetUp.
    const LevelsDatabase& Catalogue() const { return *levels_.database; }
    const TemplateLibrary& Templates() const { return engine_->GetTemplates(); }

    // Members are destroyed in reverse order, so the loaded levels go before the engine whose
    // template library they were read with. Keep this order.
    std::unique_ptr<Engine> engine_;
    LevelsDatabaseLoad levels_;
};

// Each name serves both as the file name of the tier's settings and as the label in failure
// messages.
const char* const kTiers[] = {"tier1", "tier2", "tier3", "tier4"};

// Four tiers, four seeds and two squad types give 32 levels. Failure messages carry the tier and
// seed, which is what is needed to generate the same level again.
TEST_F(ShippedContent, GeneratedLevelsKeepTheInvariants) {
    for (const char* tier : kTiers) {
        std::vector<ContentError> errors;
        std::optional<LevelGeneratorDatabase> settings =
            LoadLevelGeneratorDatabase(std::string("content/levels/generation/") + tier + ".json", errors);
        ASSERT_TRUE(settings.has_value()) << tier;
        // One generator serves every seed and squad of its tier, so a run that left state behind
        // would show up in the repeat check below.
        LevelGenerator generator(*settings, Catalogue());
        EXPECT_TRUE(generator.Check(tier).empty());
        for (uint64_t seed : {1u, 2u, 17u, 1234u}) {
            for (CharacterType squad : {CharacterType::Humanoid, CharacterType::Generic}) {
                LevelGenerationOptions options;
                options.seed = seed;
                options.characterType = squad;
                // Odd seeds (1, 17) use Classic and even ones (2, 1234) Sideways, so each squad
                // type meets both modes.
                options.movementMode = seed % 2 ? MovementModeType::Classic : MovementModeType::Sideways;
                std::optional<std::string> text = generator.Generate(options, Templates(), errors);
                ASSERT_TRUE(text.has_value()) << tier << " seed " << seed;
                EXPECT_EQ(generator.Generate(options, Templates(), errors), text) << "the same seed, the same level";

                LevelFileRead read = ReadLevelFile("generated.json", *text, Templates());
                ASSERT_NE(read.level, nullptr);
                const LevelData& level = *read.level;
                // Writing the parsed level must give back the same bytes, so the generator's
                // output is already in the writer's form and nothing in it is lost in reading.
                EXPECT_EQ(WriteLevelFile(level), *text);
                ASSERT_EQ(level.GetFinishLevelData().size(), 1u);
                const float finishZ = level.GetFinishLevelData().front().GetPosition().z;
                const RoadData* road = Catalogue().GetRoadData(level.GetRoadsData().back().GetId());
                ASSERT_NE(road, nullptr);
                // The road is centred on X 0, so half its width bounds |x|: a width of 6 would
                // allow -3 to 3. The last piece's record stands for the whole road, and an element
                // is judged by its position, not by its own width.
                const float half = road->GetRoadWidth() / 2.0f;
                auto inside = [&](const AbstractLevelData& element, const char* kind) {
                    EXPECT_LE(std::fabs(element.GetPosition().x), half) << kind << " off the road, " << tier << " seed " << seed;
                    EXPECT_LT(element.GetPosition().z, finishZ) << kind << " past the finish";
                };
                EXPECT_NE(Catalogue().GetCameraData(level.GetCameraDataId()), nullptr);
                for (const GateLevelData& gate : level.GetGatesData()) {
                    inside(gate, "gate");
                    if (gate.GetGateType() == GateType::GiveCharacter) {
                        // The explicit id of such a gate names a character, which must exist and
                        // be of the type the level was generated for.
                        const CharacterData* character = Catalogue().GetCharacterData(gate.GetExplicitId());
                        ASSERT_NE(character, nullptr) << gate.GetExplicitId();
                        EXPECT_EQ(character->GetCharacterType(), squad) << "a gate gives the level's kind of squad";
                    } else if (gate.GetGateType() == GateType::GiveWeapon) {
                        EXPECT_NE(Catalogue().GetGunData(gate.GetExplicitId()), nullptr) << gate.GetExplicitId();
                    } else if (gate.GetOperationType() == OperationType::Multiply || gate.GetOperationType() == OperationType::Divide) {
                        // Multiplying by 0 would wipe out the value and dividing by 0 has no
                        // usable result, so these two operations need a value above 0. Plus and
                        // Minus values are not checked here.
                        EXPECT_GT(gate.GetNumericalValue(), 0.0f);
                    }
                }
                for (const ObstacleLevelData& obstacle : level.GetObstaclesData()) {
                    inside(obstacle, "obstacle");
                    EXPECT_NE(Catalogue().GetObstacleData(obstacle.GetId()), nullptr);
                    EXPECT_GE(obstacle.GetHealth(), 1);
                }
                // Every booster stands on an obstacle at its X and Z.
                for (const BoosterLevelData& booster : level.GetBoostersData()) {
                    // Compares floats exactly, which is stricter than the tolerance the spawner
                    // links with. Height is left out, because a booster sits above its obstacle.
                    bool onObstacle = false;
                    for (const ObstacleLevelData& obstacle : level.GetObstaclesData()) {
                        onObstacle |= obstacle.GetPosition().x == booster.GetPosition().x &&
                                      obstacle.GetPosition().z == booster.GetPosition().z;
                    }
                    EXPECT_TRUE(onObstacle) << "a booster in the air, " << tier << " seed " << seed;
                }
                for (const EnemyLevelData& enemy : level.GetEnemiesData()) {
                    inside(enemy, "enemy");
                    EXPECT_NE(Catalogue().GetEnemyData(enemy.GetId()), nullptr);
                    // An enemy may go unarmed through kNoGunId; any other gun id must be in the
                    // catalogue.
                    EXPECT_TRUE(enemy.GetGunId() == EnemyLevelData::kNoGunId || Catalogue().GetGunData(enemy.GetGunId()));
                }
                for (const EnvironmentLevelData& scenery : level.GetEnvironmentLevelData()) {
                    EXPECT_NE(Catalogue().GetEnvironmentData(scenery.GetId()), nullptr);
                }
                // The road runs from behind the camera (so its start never shows) past the finish.
                const CameraData* camera = Catalogue().GetCameraData(level.GetCameraDataId());
                ASSERT_NE(camera, nullptr);
                // A piece's position is its middle, so half the length is taken off to find where
                // the road starts: a piece 20 long at z 10 starts at z 0. The length comes from
                // the last piece's record and is used for the first piece too.
                EXPECT_LE(level.GetRoadsData().front().GetPosition().z - road->GetLengthAlongZ() / 2.0f,
                          level.GetPlayerSpawnPositionZ() + camera->GetFollowOffset().z);
                EXPECT_GE(level.GetRoadsData().back().GetPosition().z + road->GetLengthAlongZ() / 2.0f, finishZ);
            }
        }
        // Keeps the default seed, so the comparison with seed 2 holds only while the default is
        // another number. Equal texts would mean that the seed has no effect.
        LevelGenerationOptions one;
        LevelGenerationOptions two;
        two.seed = 2;
        EXPECT_NE(generator.Generate(one, Templates(), errors), generator.Generate(two, Templates(), errors));
        // The same list was passed to the loader and to every Generate call of this tier, so this
        // one check covers them all.
        EXPECT_TRUE(errors.empty());
    }
}

// Two unknown ids are planted, a road and an obstacle, and Check must report both by their place
// in the settings. Generate has to refuse the same settings itself and give a reason, not return a
// level that points at nothing.
TEST_F(ShippedContent, SettingsThatNameUnknownContentAreRefused) {
    LevelGeneratorDatabase settings;
    settings.linesAmount = 3;
    settings.singleElementPerLineChance = 1;
    settings.obstaclesChance = 1;
    settings.roadType = "road_nowhere";
    ObstacleGenerationSettings cloud;
    cloud.obstacleId = "obstacle_cloud";
    // The entry pairs a weight with its settings; it is the first in the list, hence index 0 in
    // the expected pointer.
    settings.obstacleGenerationSettings.emplace_back(1.0f, cloud);
    LevelGenerator generator(settings, Catalogue());
    // Must exist before Check runs, or the messages it logs would not be captured.
    LogCapture capture;
    std::vector<ContentError> errors = generator.Check("bad.json");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(capture.ContainsSubstring("bad.json: /roadType"));
    EXPECT_TRUE(capture.ContainsSubstring("bad.json: /obstacleGenerationSettings/0/item"));
    std::vector<ContentError> generateErrors;
    EXPECT_FALSE(generator.Generate({}, Templates(), generateErrors).has_value());
    EXPECT_FALSE(generateErrors.empty());
}

TEST_F(ShippedContent, ShippedLevelsAreInTheWritersForm) {
    for (const LevelData& level : Catalogue().GetLevels()) {
        // Binary mode keeps line endings as they are on disk, since the comparison is byte for
        // byte. A file that cannot be opened leaves the text empty and so fails the comparison.
        std::ifstream in(level.GetSourceFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(WriteLevelFile(level), text.str()) << level.GetSourceFile() << " is not in canonical form";
    }
}

// Every value must survive formatting and parsing without losing a bit of precision, yet stay
// short: 1.1f with nine significant digits would be 1.10000002, but has to be written as 1.1.
// Since -0.0f equals 0.0f, the sign of zero is not tested.
TEST(LevelFileWriterTest, NumbersReadBackExactly) {
    for (float value : {0.0f, -0.0f, 1.0f, 1.1f, -2.5f, 0.1f, 1e-3f, 123456.78f, 3.14159274f}) {
        EXPECT_EQ(std::strtof(FormatLevelNumber(value).c_str(), nullptr), value) << FormatLevelNumber(value);
    }
    EXPECT_EQ(FormatLevelNumber(1.1f), "1.1");
    EXPECT_EQ(FormatLevelNumber(15.0f), "15");
}

}  // namespace
}  // namespace Lumora
