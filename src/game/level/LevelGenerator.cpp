/*
 * Builds a random level from weighted settings and a catalogue, then reads the result back through
 * the level loader before returning it. Generate runs Check first, because Builder takes things
 * such as a finish and a weighted line size for granted. Builder fills a JSON level line by line
 * along z, and ReadLevelFile and WriteLevelFile then turn that text into the canonical form with
 * every field given. One Random, seeded from the options, feeds the picks in sequence, so adding,
 * removing or moving a draw changes the level that a seed yields.
 */
#include "game/level/LevelGenerator.h"

#include "game/level/LevelFileReader.h"
#include "game/level/LevelFileWriter.h"
#include "game/records/CameraData.h"
#include "game/records/LevelsDatabase.h"
#include "platform/time/Random.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Lumora {
namespace {

using Json = nlohmann::ordered_json;

// Drawn once per line, so the elements of a line share it. Boosters means obstacles that carry a
// booster on top.
enum class LineKind { Gates, Boosters, Obstacles, Enemies };

// With 2 decimals, 1.256 becomes 125.6, then 126, then 1.26. Halves go away from zero, so 2.5 with
// 0 decimals becomes 3. The clamp limits the scale to between 1 and 10000.
float Round(float value, int32_t decimals) {
    const float scale = std::pow(10.0f, static_cast<float>(std::clamp(decimals, 0, 4)));
    return std::round(value * scale) / scale;
}

// A numerical value of a gate or booster: rounded, and never one that does nothing or breaks
// the arithmetic (a multiply or divide by zero, a plus of nothing).
float NumericalValue(const DuoFloat& range, int32_t decimals, Random& random) {
    // The smallest step at this rounding: with 2 decimals it is 0.01, so a pick of 0.003 rounds to
    // 0 and is lifted to 0.01. A negative pick ends up there too.
    const float smallest = 1.0f / std::pow(10.0f, static_cast<float>(std::clamp(decimals, 0, 4)));
    return std::max(Round(range.Pick(random), decimals), smallest);
}

Json Position(float x, float y, float z) { return Json::array({Round(x, 2), Round(y, 2), Round(z, 2)}); }

// One pick among kinds whose weights the settings give; kinds without options weigh nothing.
template <class Kind>
struct KindPick {
    std::vector<WeightedItem<Kind>> kinds;

    // Leaving out kinds with no weight or no options makes Empty mean that nothing can be drawn.
    void Add(float weight, bool available, Kind kind) {
        if (available && weight > 0.0f) kinds.emplace_back(weight, kind);
    }
    bool Empty() const { return kinds.empty(); }
    // Call this only when Empty is false, as the drawn pointer is dereferenced without a test.
    Kind Pick(Random& random) {
        WeightedList<Kind> list(kinds);
        return *list.GetRandomItem(random);
    }
};

// When the draw gives nothing, the first entry is used, so the list must not be empty.
template <class T>
const T& PickFrom(std::vector<WeightedItem<T>>& items, Random& random) {
    WeightedList<T> list(items);
    const T* pick = list.GetRandomItem(random);
    return pick ? *pick : items.front().Item();
}

// An empty list gives false, so this covers both missing entries and entries that all weigh
// nothing.
template <class T>
bool HasWeight(const std::vector<WeightedItem<T>>& items) {
    return std::any_of(items.begin(), items.end(), [](const WeightedItem<T>& entry) { return entry.Weight() > 0.0f; });
}

// Makes one level for one set of options. It works on its own copy of the settings, since
// preparing the drop lists and drawing from the option lists need them to be changeable.
class Builder {
public:
    Builder(LevelGeneratorDatabase settings, const LevelsDatabase& catalogue, const LevelGenerationOptions& options)
        : settings_(std::move(settings)), catalogue_(catalogue), options_(options), random_(options.seed) {
        settings_.InitDropWeightedLists();
        // Filtering here makes an option of the wrong character type count as no option: when none
        // is left, GateKinds and BoosterKinds stop offering characters.
        characterOptions_ = MatchingCharacters(settings_.characterGateOptions);
        characterBoosterOptions_ = MatchingCharacters(settings_.characterBoosterOptions);
        const RoadData* road = catalogue_.GetRoadData(settings_.roadType);
        roadWidth_ = road ? road->GetRoadWidth() : 6.0f;
        // The length is the step of the road loop in Build, so a piece of zero or negative length
        // must be replaced or that loop would not advance.
        roadLength_ = road && road->GetLengthAlongZ() > 0.0f ? road->GetLengthAlongZ() : 20.0f;
    }

    // The content lines come first because they move z forward, and the finish, the road and the
    // scenery are all laid out from where z ends.
    Json Build() {
        Json level;
        level["note"] = options_.note;
        level["movementMode"] = EnumName(options_.movementMode, kMovementModeTypeNames);
        level["cameraDataId"] = CameraId();
        level["rewardCurrency"] = "Money";
        level["rewardAmount"] = options_.rewardAmount;
        level["playerSpawnPositionZ"] = catalogue_.GetDefaultPlayerSpawnPositionZ();
        level["characterType"] = EnumName(options_.characterType, kCharacterTypeNames);
        level["overrideBonusStage"] = "";
        // Creates each list up front so that it appears in the text, in this order, even when
        // nothing is added to it.
        for (const char* list : {"gatesData", "boostersData", "obstaclesData", "enemiesData", "finishLevelData",
                                 "roadsData", "environmentLevelData"}) {
            level[list] = Json::array();
        }

        const float offset = settings_.overrideLineOffset.Apply(catalogue_.GetDefaultContentOffsetZ());
        // With a start of 10, an offset of 5 and 3 lines, content stands at 10, 15 and 20, and z
        // leaves the loop at 25, so the finish is one offset past the last line.
        float z = catalogue_.GetDefaultContentSpawnPositionZ();
        for (int32_t line = 0; line < settings_.linesAmount; ++line, z += offset) AddLine(level, z, line == 0);
        const float finishZ = z;
        // front() needs at least one finish in the catalogue, which Check has made sure of.
        level["finishLevelData"].push_back(Json{{"id", catalogue_.GetFinishData().front().GetId()}, {"position", Position(0, 0, finishZ)}});

        // Road pieces from behind the camera (which stands behind the spawn point; a road that began in
        // view would show its end under the squad) until one reaches past the finish line.
        float roadStart = 0.0f;
        // A camera id that the catalogue does not know leaves the road starting at 0.
        if (const CameraData* camera = catalogue_.GetCameraData(level["cameraDataId"].get<std::string>())) {
            // With a spawn at 0, a follow offset of -25 and pieces 20 long, the camera is at -25
            // and roadStart goes from 0 to -20 to -40, where it stops.
            const float cameraZ = catalogue_.GetDefaultPlayerSpawnPositionZ() + camera->GetFollowOffset().z;
            // Bounded: a camera authored absurdly far back gets a long lead-in, not an endless one.
            for (int piece = 0; piece < 16 && roadStart > cameraZ; ++piece) roadStart -= roadLength_;
        }
        // A piece is placed by its middle and reaches half its length either way; pieces are added
        // while their near edge is not past the finish. From -40 with length 20 and a finish at
        // 25, the centres are -30, -10, 10 and 30, and the last piece covers 20 to 40.
        for (float centre = roadStart + roadLength_ / 2.0f; centre - roadLength_ / 2.0f <= finishZ; centre += roadLength_) {
            level["roadsData"].push_back(Json{{"id", settings_.roadType}, {"position", Position(0, 0, centre)}});
        }
        if (!settings_.environmentType.empty()) {
            // Scenery stands 3 units outside the road's edge: a road 6 wide gives x = -6 and x =
            // 6. Pieces come every 12 units on alternating sides, so each side gets one every 24.
            const float side = roadWidth_ / 2.0f + 3.0f;
            int index = 0;
            for (float sz = catalogue_.GetDefaultEnvironmentSpawnPositionZ() + 8.0f; sz <= finishZ; sz += 12.0f, ++index) {
                const float x = index % 2 == 0 ? -side : side;
                level["environmentLevelData"].push_back(Json{{"id", settings_.environmentType}, {"position", Position(x, 0, sz)}});
            }
        }
        return level;
    }

private:
    // An explicit id wins. A sideways level otherwise takes the first sideways camera in the
    // catalogue, and falls back on the default camera when there is none.
    std::string CameraId() const {
        if (!options_.cameraDataId.empty()) return options_.cameraDataId;
        if (options_.movementMode == MovementModeType::Sideways) {
            for (const CameraData& camera : catalogue_.GetCameraData()) {
                if (camera.IsMovingSideways()) return camera.GetId();
            }
        }
        return catalogue_.GetDefaultCameraDataId();
    }

    // Character options that give this level's kind of squad (a robot squad takes no soldiers).
    std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> MatchingCharacters(
        const std::vector<WeightedItem<ExplicitGateAndBoosterSettings>>& options) const {
        std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> matching;
        for (const auto& entry : options) {
            const CharacterData* character = catalogue_.GetCharacterData(entry.Item().explicitID);
            // An id that the catalogue does not know is skipped as well, so the lookup result can
            // be used without a further test.
            if (character && character->GetCharacterType() == options_.characterType) matching.push_back(entry);
        }
        return matching;
    }

    // The X of each element of a line of `count` across the road.
    std::vector<float> Lanes(int count) {
        // On a road 6 wide, two elements stand at -1.5 and 1.5 and three at -2, 0 and 2. Every
        // other count is handled as a single element.
        const float quarter = roadWidth_ / 4.0f;
        const float third = roadWidth_ / 3.0f;
        if (count == 2) return {-quarter, quarter};
        if (count == 3) return {-third, 0.0f, third};
        // The Inside settings put a lone element on a lane of the two- or three-element layout, so
        // it lines up with fuller lines. Random leaves the switch for the free placement below.
        switch (settings_.singleItemSpawnPositionType) {
            case EditorSingleItemPerLinePositionType::Center: return {0.0f};
            case EditorSingleItemPerLinePositionType::Inside2Lines: return {random_.Range(0, 2) == 0 ? -quarter : quarter};
            case EditorSingleItemPerLinePositionType::Inside3Lines: return {third * static_cast<float>(random_.Range(-1, 2))};
            case EditorSingleItemPerLinePositionType::Random: break;
        }
        // Anywhere a lane's width fits inside the road.
        return {Round(random_.Range(-quarter, quarter), 1)};
    }

    // Needs at least one positive weight among the three; Check reports settings that have none.
    int ElementsInLine() {
        KindPick<int> counts;
        counts.Add(settings_.singleElementPerLineChance, true, 1);
        counts.Add(settings_.twoElementsPerLineChance, true, 2);
        counts.Add(settings_.thereElementsPerLineChance, true, 3);
        return counts.Pick(random_);
    }

    // A level opens with a choice of gates where it has any, so a fresh squad never meets an
    // enemy before it could grow.
    void AddLine(Json& level, float z, bool first) {
        KindPick<LineKind> kinds;
        kinds.Add(settings_.gatesChance, !GateKinds().Empty(), LineKind::Gates);
        // Gates are the only kind added so far, so Empty tells whether a gate can be drawn. Adding
        // the other kinds above this test would break the opening rule.
        if (first && !kinds.Empty()) {
            // One gate is no choice, so a drawn count of 1 is raised to 2.
            for (float x : Lanes(std::max(ElementsInLine(), 2))) AddGate(level, x, z);
            return;
        }
        // A booster is placed on an obstacle, so this kind needs a booster and an obstacle that
        // can both be drawn.
        kinds.Add(settings_.boostersChance, !BoosterKinds().Empty() && HasWeight(settings_.obstacleGenerationSettings),
                  LineKind::Boosters);
        kinds.Add(settings_.obstaclesChance, HasWeight(settings_.obstacleGenerationSettings), LineKind::Obstacles);
        kinds.Add(settings_.enemiesChance, HasWeight(settings_.enemyGenerationSettings), LineKind::Enemies);
        const LineKind kind = kinds.Pick(random_);
        for (float x : Lanes(ElementsInLine())) {
            switch (kind) {
                case LineKind::Gates: AddGate(level, x, z); break;
                // The same obstacles as below, but each is sure to get a booster instead of
                // leaving it to chance.
                case LineKind::Boosters: AddObstacle(level, x, z, true); break;
                case LineKind::Obstacles: AddObstacle(level, x, z, false); break;
                case LineKind::Enemies: AddEnemy(level, x, z); break;
            }
        }
    }

    // The gate types that can be drawn now. Characters are judged by the filtered options, the
    // rest by the lists in the settings. A list counts as soon as it has an entry, whatever the
    // weight, because PickFrom can fall back on its first one.
    KindPick<GateType> GateKinds() const {
        KindPick<GateType> kinds;
        kinds.Add(settings_.characterGateChance, !characterOptions_.empty(), GateType::GiveCharacter);
        kinds.Add(settings_.weaponGateChance, !settings_.weaponGateOptions.empty(), GateType::GiveWeapon);
        kinds.Add(settings_.healthGateChance, !settings_.healthGateSettings.empty(), GateType::Health);
        kinds.Add(settings_.damageGateChance, !settings_.damageGateSettings.empty(), GateType::Damage);
        kinds.Add(settings_.fireRateGateChance, !settings_.fireRateGateSettings.empty(), GateType::FireRate);
        kinds.Add(settings_.rangeGateChance, !settings_.rangeGateSettings.empty(), GateType::Range);
        kinds.Add(settings_.moneyGateChance, !settings_.moneyGateSettings.empty(), GateType::Money);
        return kinds;
    }

    // Works like GateKinds, with the booster chances and lists; there is no money booster.
    KindPick<BoosterType> BoosterKinds() const {
        KindPick<BoosterType> kinds;
        kinds.Add(settings_.characterBoosterChance, !characterBoosterOptions_.empty(), BoosterType::GiveCharacter);
        kinds.Add(settings_.weaponBoosterChance, !settings_.weaponBoosterOptions.empty(), BoosterType::GiveWeapon);
        kinds.Add(settings_.healthBoosterChance, !settings_.healthBoosterSettings.empty(), BoosterType::Health);
        kinds.Add(settings_.damageBoosterChance, !settings_.damageBoosterSettings.empty(), BoosterType::Damage);
        kinds.Add(settings_.fireRateBoosterChance, !settings_.fireRateBoosterSettings.empty(), BoosterType::FireRate);
        kinds.Add(settings_.rangeBoosterChance, !settings_.rangeBoosterSettings.empty(), BoosterType::Range);
        return kinds;
    }

    // For numerical types only: AddGate handles GiveCharacter and GiveWeapon before it gets here.
    // The default branch serves Money, so a new gate type would quietly draw from the money
    // settings until it has its own case.
    std::vector<WeightedItem<GateGenerationSettings>>& GateSettings(GateType type) {
        switch (type) {
            case GateType::Health: return settings_.healthGateSettings;
            case GateType::Damage: return settings_.damageGateSettings;
            case GateType::FireRate: return settings_.fireRateGateSettings;
            case GateType::Range: return settings_.rangeGateSettings;
            default: return settings_.moneyGateSettings;
        }
    }

    // Range sits in the default branch here, so a new numerical type needs its own case, and the
    // explicit types must be handled by the caller.
    std::vector<WeightedItem<BoosterGenerationSettings>>& BoosterSettings(BoosterType type) {
        switch (type) {
            case BoosterType::Health: return settings_.healthBoosterSettings;
            case BoosterType::Damage: return settings_.damageBoosterSettings;
            case BoosterType::FireRate: return settings_.fireRateBoosterSettings;
            default: return settings_.rangeBoosterSettings;
        }
    }

    // The catalogue's gate of this type, else its first gate of the same form.
    std::string GateId(GateType type, bool numerical) const {
        if (const GateData* gate = catalogue_.GetGateData(type)) return gate->GetId();
        // A gate of another type can lend its id because the element written to the level states
        // its own gateType. The form must match, since explicit and numerical gates use different
        // fields.
        for (const GateData& gate : catalogue_.GetGatesData()) {
            if (gate.IsNumerical() == numerical) return gate.GetId();
        }
        // An empty id means that the catalogue has no gate of this form.
        return {};
    }

    // Searches as GateId does: the exact type first, then the first booster of the same form, else
    // an empty id.
    std::string BoosterId(BoosterType type, bool numerical) const {
        if (const BoosterData* booster = catalogue_.GetBoosterData(type)) return booster->GetId();
        for (const BoosterData& booster : catalogue_.GetBoostersData()) {
            if (booster.IsNumerical() == numerical) return booster.GetId();
        }
        return {};
    }

    // The type is drawn for each gate, so the gates of one line can differ. Only the fields of the
    // drawn form are written; the others get their values when the text is read back. GateKinds
    // must not be empty here.
    void AddGate(Json& level, float x, float z) {
        const GateType type = GateKinds().Pick(random_);
        Json gate{{"position", Position(x, 0, z)}, {"gateType", EnumName(type, kGateTypeNames)}};
        if (type == GateType::GiveCharacter || type == GateType::GiveWeapon) {
            const ExplicitGateAndBoosterSettings& pick =
                PickFrom(type == GateType::GiveCharacter ? characterOptions_ : settings_.weaponGateOptions, random_);
            gate["id"] = GateId(type, false);
            gate["explicitId"] = pick.explicitID;
            // An amount of 0 or less in the settings becomes 1, so the gate gives something.
            gate["charactersAmount"] = std::max(pick.explicitAmount, 1);
        } else {
            const GateGenerationSettings& pick = PickFrom(GateSettings(type), random_);
            gate["id"] = GateId(type, true);
            gate["operationType"] = EnumName(pick.operationType, kOperationTypeNames);
            gate["numericalValue"] = NumericalValue(pick.valueRange, pick.decimalPlacesAfterRounding, random_);
            gate["updateOnHit"] = pick.updateOnHit;
            // The step is written as set, without the rounding applied to the value.
            gate["step"] = pick.step;
        }
        level["gatesData"].push_back(std::move(gate));
    }

    // Follows AddGate's two forms, with y as the height on the obstacle below. BoosterKinds must
    // not be empty, which AddObstacle tests before calling.
    void AddBooster(Json& level, float x, float y, float z) {
        const BoosterType type = BoosterKinds().Pick(random_);
        Json booster{{"position", Position(x, y, z)}, {"boosterType", EnumName(type, kBoosterTypeNames)}};
        if (type == BoosterType::GiveCharacter || type == BoosterType::GiveWeapon) {
            const ExplicitGateAndBoosterSettings& pick =
                PickFrom(type == BoosterType::GiveCharacter ? characterBoosterOptions_ : settings_.weaponBoosterOptions, random_);
            booster["id"] = BoosterId(type, false);
            booster["explicitId"] = pick.explicitID;
            booster["charactersAmount"] = std::max(pick.explicitAmount, 1);
        } else {
            const BoosterGenerationSettings& pick = PickFrom(BoosterSettings(type), random_);
            booster["id"] = BoosterId(type, true);
            booster["operationType"] = EnumName(pick.operationType, kOperationTypeNames);
            booster["numericalValue"] = NumericalValue(pick.valueRange, pick.decimalPlacesAfterRounding, random_);
        }
        level["boostersData"].push_back(std::move(booster));
    }

    // Shared by obstacles and enemies. The count is raised to at least 1, while the value is
    // written as drawn, without rounding or a lower limit.
    static void SetDrop(Json& element, const DropSettings& drop, Random& random) {
        element["dropType"] = EnumName(drop.dropType, kDropableItemTypeNames);
        element["dropCurrencyType"] = EnumName(drop.dropCurrencyType, kCurrencyTypeNames);
        element["dropItemsCount"] = std::max(drop.dropItemsCount.Pick(random), 1);
        element["dropItemValue"] = drop.dropItemValue.Pick(random);
    }

    void AddObstacle(Json& level, float x, float z, bool withBooster) {
        const ObstacleGenerationSettings& pick = PickFrom(settings_.obstacleGenerationSettings, random_);
        const ObstacleData* data = catalogue_.GetObstacleData(pick.obstacleId);
        // An obstacle that the catalogue does not know gets a booster height of 1 and a length of
        // 0.5.
        const float boosterHeight = data ? data->GetDefaultBoosterHeight() : 1.0f;
        const float length = data ? data->GetObstacleLengthAlongZ() : 0.5f;
        // When withBooster is set, the chance is not drawn at all, so such a line takes one number
        // fewer from random_. Swapping the two operands would change the levels that existing
        // seeds give.
        const bool booster = withBooster || random_.Value() < pick.chanceToSpawnBoosterOnTop;
        const bool twice = random_.Value() < pick.doubleObstacleChance;
        // With a length of 0.5, the copies stand at z and z + 1.5, which leaves a gap of 1 between
        // them. Each copy draws its own drop and health, so the two can differ.
        for (int copy = 0; copy < (twice ? 2 : 1); ++copy) {
            // A second obstacle stands right behind the first; only the first carries a booster.
            Json obstacle{{"id", pick.obstacleId}, {"position", Position(x, 0, z + copy * (length + 1.0f))}};
            SetDrop(obstacle, pick.GetRandomDropSettings(random_), random_);
            obstacle["health"] = std::max(pick.obstacleHealth.Pick(random_), 1);
            obstacle["boosterHeight"] = boosterHeight;
            level["obstaclesData"].push_back(std::move(obstacle));
        }
        // A booster that came up by chance is left out when no booster kind can be drawn. It takes
        // the position of the first obstacle, raised by the booster height.
        if (booster && !BoosterKinds().Empty()) AddBooster(level, x, boosterHeight, z);
    }

    void AddEnemy(Json& level, float x, float z) {
        const EnemyGenerationSettings& pick = PickFrom(settings_.enemyGenerationSettings, random_);
        Json enemy{{"id", pick.enemyId}, {"position", Position(x, 0, z)}};
        // An enemy without drop settings gets the default ones, and SetDrop still raises their
        // count to at least 1.
        SetDrop(enemy, pick.GetRandomDropSettings(random_).value_or(DropSettings{}), random_);
        // Health starts at 1, so an enemy does not begin with none; damage and fire rate may be 0
        // but not negative.
        enemy["health"] = std::max(pick.health.Pick(random_), 1);
        enemy["damage"] = std::max(pick.damage.Pick(random_), 0);
        enemy["fireRate"] = std::max(Round(pick.fireRate.Pick(random_), 1), 0.0f);
        enemy["gunId"] = pick.gunId;
        level["enemiesData"].push_back(std::move(enemy));
    }

    LevelGeneratorDatabase settings_;
    // The catalogue and the options are held by reference, so both must outlive the builder.
    const LevelsDatabase& catalogue_;
    const LevelGenerationOptions& options_;
    Random random_;
    std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> characterOptions_;
    std::vector<WeightedItem<ExplicitGateAndBoosterSettings>> characterBoosterOptions_;
    float roadWidth_ = 6.0f;
    float roadLength_ = 20.0f;
};

}  // namespace

LevelGenerator::LevelGenerator(const LevelGeneratorDatabase& settings, const LevelsDatabase& catalogue)
    : settings_(settings), catalogue_(catalogue) {}

// Gathers every problem it finds instead of stopping at the first, so an author can correct the
// settings in one go. An empty list means that Generate may go on to build.
std::vector<ContentError> LevelGenerator::Check(const std::string& settingsFile) const {
    std::vector<ContentError> errors;
    auto report = [&](const std::string& field, const std::string& what) {
        ReportContentError(errors, ContentError{settingsFile, field, what});
    };
    if (settings_.linesAmount < 1) report("/linesAmount", "a level needs at least one line");
    // A weight of 0 or less counts as none, as in KindPick::Add. The problem concerns three fields
    // together but is reported on the first.
    if (settings_.singleElementPerLineChance <= 0 && settings_.twoElementsPerLineChance <= 0 &&
        settings_.thereElementsPerLineChance <= 0) {
        report("/singleElementPerLineChance", "no line size has a weight");
    }
    if (settings_.gatesChance <= 0 && settings_.boostersChance <= 0 && settings_.obstaclesChance <= 0 &&
        settings_.enemiesChance <= 0) {
        report("/gatesChance", "no kind of content has a weight");
    }
    const RoadData* road = catalogue_.GetRoadData(settings_.roadType);
    if (!road) report("/roadType", "no road \"" + settings_.roadType + "\" in the catalogue");
    // An empty environment type is allowed and means a level without scenery, so only a given name
    // is looked up.
    if (!settings_.environmentType.empty() && !catalogue_.GetEnvironmentData(settings_.environmentType)) {
        report("/environmentType", "no scenery \"" + settings_.environmentType + "\" in the catalogue");
    }
    // The field is left empty because this problem lies in the catalogue and not in a setting.
    if (catalogue_.GetFinishData().empty()) report("", "the catalogue has no finish");
    // Looks up each entry of an option list and reports the unknown ones by index: a bad second
    // weapon gate is reported as /weaponGateOptions/1/item.
    auto checkIds = [&](const char* field, const auto& options, auto known) {
        for (size_t i = 0; i < options.size(); ++i) {
            if (!known(options[i].Item())) {
                report(std::string("/") + field + "/" + std::to_string(i) + "/item", "unknown id");
            }
        }
    };
    auto character = [&](const ExplicitGateAndBoosterSettings& s) { return catalogue_.GetCharacterData(s.explicitID) != nullptr; };
    auto gun = [&](const ExplicitGateAndBoosterSettings& s) { return catalogue_.GetGunData(s.explicitID) != nullptr; };
    checkIds("characterGateOptions", settings_.characterGateOptions, character);
    checkIds("characterBoosterOptions", settings_.characterBoosterOptions, character);
    checkIds("weaponGateOptions", settings_.weaponGateOptions, gun);
    checkIds("weaponBoosterOptions", settings_.weaponBoosterOptions, gun);
    checkIds("obstacleGenerationSettings", settings_.obstacleGenerationSettings,
             [&](const ObstacleGenerationSettings& s) { return catalogue_.GetObstacleData(s.obstacleId) != nullptr; });
    // An enemy needs a known id and either kNoGunId or a known gun. An empty gun id is not the
    // same as kNoGunId and is looked up like any other.
    checkIds("enemyGenerationSettings", settings_.enemyGenerationSettings, [&](const EnemyGenerationSettings& s) {
        return catalogue_.GetEnemyData(s.enemyId) != nullptr &&
               (s.gunId == EnemyLevelData::kNoGunId || catalogue_.GetGunData(s.gunId) != nullptr);
    });
    return errors;
}

std::optional<std::string> LevelGenerator::Generate(const LevelGenerationOptions& options, const TemplateLibrary& templates,
                                                    std::vector<ContentError>& errors) const {
    // The settings arrive as an object without a file name, so a plain label stands in its place
    // in the messages.
    std::vector<ContentError> problems = Check("generation settings");
    // One problem is enough to stop before anything is drawn.
    if (!problems.empty()) {
        errors.insert(errors.end(), problems.begin(), problems.end());
        return std::nullopt;
    }
    Builder builder(settings_, catalogue_, options);
    const std::string text = builder.Build().dump(2);
    // The file name serves to name the level; nothing is read from disk under it.
    LevelFileRead read = ReadLevelFile("generated.json", text, templates);
    // The loader's messages reach the caller whether or not the level is accepted.
    errors.insert(errors.end(), read.load.errors.begin(), read.load.errors.end());
    // Both tests count: a level can be readable and still have errors, and then it is refused too.
    if (!read.level || !read.load.Ok()) return std::nullopt;
    // Writing from the record tidies the numbers: 0.1f is held in the JSON as a double and prints
    // as 0.10000000149011612, but comes out here as 0.1.
    return WriteLevelFile(*read.level);
}

}  // namespace Lumora
