// Level files to editor scenes and back. An editor scene holds one object per element with its
// placement component (src/game/level/SavableComponents.h), by the components' field names, and
// one "Level" object with the level-wide settings; the start point's Z is the spawn Z.
#include "ToolCommands.h"
#include "ToolContent.h"
#include "game/level/LevelFileReader.h"
#include "game/level/LevelFileWriter.h"
#include "game/records/LevelData.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace Lumora {
namespace {

using Json = nlohmann::ordered_json;

// Gives no value only when the file cannot be opened. An empty file gives an empty string, which
// is left for the parser to judge. Binary mode keeps line endings as they are.
std::optional<std::string> ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stream that failed to open stays failed, so the one test after the flush covers both opening
// and writing. An existing file is replaced.
bool WriteText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (out.flush()) return true;
    std::fprintf(stderr, "lumora-tools: cannot write %s\n", file.c_str());
    return false;
}

// Writes x, y, z in that order, the form in which LevelOfScene reads a position back.
Json Vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// The position goes on the object and the id on the component, and the place helper in
// LevelOfScene looks for them there. The component is taken by value, so the id can be added
// before it is moved into the list.
template <class Element>
Json Placed(const std::string& name, const Element& element, Json component) {
    Json object{{"name", name}, {"position", Vec(element.GetPosition())}};
    component["id"] = element.GetId();
    object["components"] = Json::array({std::move(component)});
    return object;
}

// Adds the drop fields shared by obstacles and enemies, with the enums as names. The drop helper
// in LevelOfScene reads the same four keys, so a key renamed here must be renamed there too.
Json WithDrop(Json component, const AbstractLevelDataWithDrop& element) {
    component["dropType"] = EnumName(element.GetDropType(), kDropableItemTypeNames);
    component["dropCurrencyType"] = EnumName(element.GetDropCurrencyType(), kCurrencyTypeNames);
    component["dropItemsCount"] = element.GetDropItemsCount();
    component["dropItemValue"] = element.GetDropItemValue();
    return component;
}

// Writes the settings first, then the start point, then the elements list by list. LevelOfScene
// goes by component type and ignores object names, but the order of objects of one kind becomes
// the order of that list in the level.
Json SceneOf(const LevelData& level, const std::string& name) {
    Json objects = Json::array();
    // The settings use the level file's own keys, which lets LevelOfScene copy them across without
    // translating.
    objects.push_back(Json{{"name", "Level"},
                           {"components", Json::array({Json{{"type", "EditorSceneController"}},
                                                       Json{{"type", "SavableLevelSettings"},
                                                            {"note", level.GetNote()},
                                                            {"movementMode", EnumName(level.GetMovementMode(), kMovementModeTypeNames)},
                                                            {"cameraDataId", level.GetCameraDataId()},
                                                            {"rewardCurrency", EnumName(level.GetRewardCurrency(), kCurrencyTypeNames)},
                                                            {"rewardAmount", level.GetRewardAmount()},
                                                            {"characterType", EnumName(level.GetCharacterType(), kCharacterTypeNames)},
                                                            {"overrideBonusStage", level.GetOverrideBonusStage().GetName()}}})}});
    // X and Y are fixed at 0, since the level stores only the spawn Z and only that number is read
    // back.
    objects.push_back(Json{{"name", "Start Point"},
                           {"position", Json::array({0, 0, level.GetPlayerSpawnPositionZ()})},
                           {"components", Json::array({Json{{"type", "StartPointHandles"}}})}});
    // The counter restarts for each kind, so names run Gate 1, Gate 2, then Booster 1.
    int index = 0;
    for (const GateLevelData& gate : level.GetGatesData()) {
        // Derived from the gate type for the scene alone; LevelOfScene does not read it back.
        const bool numerical = gate.GetGateType() != GateType::GiveCharacter && gate.GetGateType() != GateType::GiveWeapon;
        // The level has one explicit id per gate, while the component has a weapon field and a
        // character field. Both get the same id, and LevelOfScene takes back the one that the gate
        // type selects, so the id survives the round trip for numerical gates too.
        objects.push_back(Placed("Gate " + std::to_string(++index), gate,
                                 Json{{"type", "SavableGate"},
                                      {"gateType", EnumName(gate.GetGateType(), kGateTypeNames)},
                                      {"operationType", EnumName(gate.GetOperationType(), kOperationTypeNames)},
                                      {"numericalValue", gate.GetNumericalValue()},
                                      {"updateOnHit", gate.GetUpdateOnHit()},
                                      {"step", gate.GetStep()},
                                      {"weaponId", gate.GetExplicitId()},
                                      {"characterId", gate.GetExplicitId()},
                                      {"charactersAmount", gate.GetCharactersAmount()},
                                      {"isNumerical", numerical}}));
    }
    index = 0;
    for (const BoosterLevelData& booster : level.GetBoostersData()) {
        // Unlike a gate, a booster fills just one of its two id fields and leaves the other empty.
        // Every type except GiveWeapon uses characterID, numerical ones included, and LevelOfScene
        // chooses by the same test.
        const bool weapon = booster.GetBoosterType() == BoosterType::GiveWeapon;
        const bool numerical = !weapon && booster.GetBoosterType() != BoosterType::GiveCharacter;
        objects.push_back(Placed("Booster " + std::to_string(++index), booster,
                                 Json{{"type", "SavableBooster"},
                                      {"boosterType", EnumName(booster.GetBoosterType(), kBoosterTypeNames)},
                                      {"operationType", EnumName(booster.GetOperationType(), kOperationTypeNames)},
                                      {"numericalValue", booster.GetNumericalValue()},
                                      {"characterID", weapon ? "" : booster.GetExplicitId()},
                                      {"weaponID", weapon ? booster.GetExplicitId() : ""},
                                      {"charactersAmount", booster.GetCharactersAmount()},
                                      {"isNumerical", numerical}}));
    }
    index = 0;
    for (const ObstacleLevelData& obstacle : level.GetObstaclesData()) {
        // The calls nest from the inside out: the obstacle's own fields, then the drop fields from
        // WithDrop, then the id from Placed. The ordered JSON type keeps that order in the file.
        objects.push_back(Placed("Obstacle " + std::to_string(++index), obstacle,
                                 WithDrop(Json{{"type", "SavableObstacle"},
                                               {"health", obstacle.GetHealth()},
                                               {"boosterHeight", obstacle.GetBoosterHeight()}},
                                          obstacle)));
    }
    index = 0;
    for (const EnemyLevelData& enemy : level.GetEnemiesData()) {
        objects.push_back(Placed("Enemy " + std::to_string(++index), enemy,
                                 WithDrop(Json{{"type", "SavableEnemy"},
                                               {"health", enemy.GetHealth()},
                                               {"damage", enemy.GetDamage()},
                                               {"fireRate", enemy.GetFireRate()},
                                               {"gunId", enemy.GetGunId()}},
                                          enemy)));
    }
    index = 0;
    for (const FinishLevelData& finish : level.GetFinishLevelData()) {
        // Finishes, roads and scenery have no settings of their own, so the component holds only
        // its type and the id that Placed adds.
        objects.push_back(Placed("Finish " + std::to_string(++index), finish, Json{{"type", "SavableFinish"}}));
    }
    index = 0;
    for (const RoadLevelData& road : level.GetRoadsData()) {
        objects.push_back(Placed("Road " + std::to_string(++index), road, Json{{"type", "SavableRoad"}}));
    }
    index = 0;
    for (const EnvironmentLevelData& scenery : level.GetEnvironmentLevelData()) {
        objects.push_back(Placed("Scenery " + std::to_string(++index), scenery, Json{{"type", "SavableEnvironment"}}));
    }
    return Json{{"name", name}, {"objects", std::move(objects)}};
}

// A field of a placement component, or the default a new placement starts with.
template <class T>
T Get(const nlohmann::json& component, const char* key, T fallback) {
    // On a value that is not an object, find returns end, so a malformed component gives the
    // fallback instead of an exception.
    auto it = component.find(key);
    // A null counts as a missing field. An empty string is a value and is kept.
    if (it == component.end() || it->is_null()) return fallback;
    try {
        // Numbers convert between kinds, so 2.7 read as int32_t gives 2, while the text "5" read
        // as a number throws and gives the fallback.
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;  // the level reader reports what is wrong with the value
    }
}

// The level text a scene's placement components describe, in the level file's keys; the level
// reader then checks it as it checks any level file.
std::optional<Json> LevelOfScene(const nlohmann::json& scene, const std::string& file) {
    // The order of the tests matters: indexing a constant JSON value needs an object that has the
    // key, so both are settled before scene["objects"] is touched.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        std::fprintf(stderr, "%s: not a scene (no \"objects\" list)\n", file.c_str());
        return std::nullopt;
    }
    Json level;
    // The note and all seven lists are created up front, so they appear in the text even when the
    // scene has no such components. The other settings appear only if the scene supplies them.
    level["note"] = "";
    for (const char* list : {"gatesData", "boostersData", "obstaclesData", "enemiesData", "finishLevelData", "roadsData",
                             "environmentLevelData"}) {
        level[list] = Json::array();
    }
    // Joins the two halves that Placed wrote apart: the id from the component and the position
    // from its object. A missing id becomes an empty string and a missing position the origin.
    auto place = [](const nlohmann::json& object, const nlohmann::json& component) {
        Json element{{"id", Get<std::string>(component, "id", "")}};
        element["position"] = Get<std::vector<float>>(object, "position", {0, 0, 0});
        return element;
    };
    // Reads back what WithDrop writes. A component without these fields gets a drop type of
    // "None".
    auto drop = [](Json& element, const nlohmann::json& component) {
        element["dropType"] = Get<std::string>(component, "dropType", "None");
        element["dropCurrencyType"] = Get<std::string>(component, "dropCurrencyType", "Money");
        element["dropItemsCount"] = Get<int32_t>(component, "dropItemsCount", 1);
        element["dropItemValue"] = Get<float>(component, "dropItemValue", 1.0f);
    };
    for (const nlohmann::json& object : scene["objects"]) {
        if (!object.is_object() || !object.contains("components")) continue;
        for (const nlohmann::json& component : object["components"]) {
            // A component without a type gets an empty string and matches no branch. Types with no
            // branch, such as EditorSceneController, are passed over in the same way.
            const std::string type = Get<std::string>(component, "type", "");
            if (type == "SavableLevelSettings") {
                // Values are copied raw, not through Get, so one of the wrong type reaches the
                // level reader unchanged instead of turning into a default. If a scene has two
                // settings components, the later one wins for the keys it holds.
                for (const char* key : {"note", "movementMode", "cameraDataId", "rewardCurrency", "rewardAmount",
                                        "characterType", "overrideBonusStage"}) {
                    if (component.contains(key)) level[key] = component[key];
                }
            } else if (type == "StartPointHandles") {
                // Only Z is kept. A start point without a position gives 0.
                level["playerSpawnPositionZ"] = Get<std::vector<float>>(object, "position", {0, 0, 0}).at(2);
            } else if (type == "SavableGate") {
                Json gate = place(object, component);
                // The type is read first because it selects the id field below. With "GiveWeapon"
                // the weaponId becomes the explicit id and characterId is ignored; with any other
                // type it is the reverse.
                const std::string gateType = Get<std::string>(component, "gateType", "GiveCharacter");
                gate["gateType"] = gateType;
                gate["operationType"] = Get<std::string>(component, "operationType", "Plus");
                gate["numericalValue"] = Get<float>(component, "numericalValue", 1.0f);
                gate["updateOnHit"] = Get<bool>(component, "updateOnHit", true);
                gate["step"] = Get<float>(component, "step", 0.1f);
                gate["explicitId"] = gateType == "GiveWeapon" ? Get<std::string>(component, "weaponId", "default_gun")
                                                              : Get<std::string>(component, "characterId", "default_character");
                gate["charactersAmount"] = Get<int32_t>(component, "charactersAmount", 1);
                level["gatesData"].push_back(std::move(gate));
            } else if (type == "SavableBooster") {
                Json booster = place(object, component);
                const std::string boosterType = Get<std::string>(component, "boosterType", "GiveCharacter");
                booster["boosterType"] = boosterType;
                booster["operationType"] = Get<std::string>(component, "operationType", "Plus");
                booster["numericalValue"] = Get<float>(component, "numericalValue", 1.0f);
                // Picks the field that SceneOf filled for this type. The fallback is an empty id
                // here, while a gate falls back to a named default.
                booster["explicitId"] = Get<std::string>(component, boosterType == "GiveWeapon" ? "weaponID" : "characterID", "");
                booster["charactersAmount"] = Get<int32_t>(component, "charactersAmount", 1);
                level["boostersData"].push_back(std::move(booster));
            } else if (type == "SavableObstacle") {
                Json obstacle = place(object, component);
                // Fills the drop fields in place, before the obstacle's own values are added.
                drop(obstacle, component);
                obstacle["health"] = Get<int32_t>(component, "health", 1);
                obstacle["boosterHeight"] = Get<float>(component, "boosterHeight", 0.0f);
                level["obstaclesData"].push_back(std::move(obstacle));
            } else if (type == "SavableEnemy") {
                Json enemy = place(object, component);
                drop(enemy, component);
                enemy["health"] = Get<float>(component, "health", 1.0f);
                enemy["damage"] = Get<float>(component, "damage", 1.0f);
                enemy["fireRate"] = Get<float>(component, "fireRate", 1.0f);
                // The default gun applies only when the field is missing, null or not a string. An
                // enemy whose gunId is empty keeps the empty id.
                enemy["gunId"] = Get<std::string>(component, "gunId", "default_gun");
                level["enemiesData"].push_back(std::move(enemy));
            } else if (type == "SavableFinish") {
                // The shared id and position are the whole element for finishes, roads and
                // scenery, so nothing is added to what place returns.
                level["finishLevelData"].push_back(place(object, component));
            } else if (type == "SavableRoad") {
                level["roadsData"].push_back(place(object, component));
            } else if (type == "SavableEnvironment") {
                level["environmentLevelData"].push_back(place(object, component));
            }
        }
    }
    return level;
}

// Prints the usage line for either scene command. The exit code is left to the caller.
bool Usage(const char* command, const char* what) {
    std::fprintf(stderr, "usage: lumora-tools %s %s [--content DIR]\n", command, what);
    return false;
}

}  // namespace

// Reads the level through the level reader before building the scene, so a level that does not
// load leaves the output file untouched. Returns 2 for wrong usage and 1 for a read, load or write
// failure.
int RunSceneFromLevel(const std::vector<std::string>& args) {
    ToolArguments arguments;
    // Parse has to come first, because the later tests look at the words and options it stores.
    if (!arguments.Parse(args) || arguments.Words().size() != 2 || !arguments.Unknown({"--content"}).empty()) {
        Usage("scene-from-level", "LEVEL OUT");
        return 2;
    }
    const std::string& levelFile = arguments.Words()[0];
    std::optional<std::string> text = ReadText(levelFile);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the file\n", levelFile.c_str());
        return 1;
    }
    ToolContent content(arguments.Option("--content").value_or("content"));
    LevelFileRead read = ReadLevelFile(levelFile, *text, content.Templates());
    if (!read.level || !read.load.Ok()) return 1;
    // The scene is named after the output file, not the level: an output of scenes/05.json gives
    // the name 05.
    const std::string name = std::filesystem::path(arguments.Words()[1]).stem().generic_string();
    return WriteText(arguments.Words()[1], SceneOf(*read.level, name).dump(2) + "\n") ? 0 : 1;
}

// Turns the scene into level text in memory, passes that through the level reader, and saves what
// the level writer makes of the result. The output file therefore has the writer's own layout and
// is written only after the level has loaded.
int RunLevelFromScene(const std::vector<std::string>& args) {
    ToolArguments arguments;
    if (!arguments.Parse(args) || arguments.Words().size() != 2 || !arguments.Unknown({"--content"}).empty()) {
        Usage("level-from-scene", "SCENE OUT");
        return 2;
    }
    const std::string& sceneFile = arguments.Words()[0];
    std::optional<std::string> text = ReadText(sceneFile);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the file\n", sceneFile.c_str());
        return 1;
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value, which
    // the next test catches.
    nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
    if (scene.is_discarded()) {
        std::fprintf(stderr, "%s: not valid JSON\n", sceneFile.c_str());
        return 1;
    }
    std::optional<Json> level = LevelOfScene(scene, sceneFile);
    if (!level) return 1;
    ToolContent content(arguments.Option("--content").value_or("content"));
    // The reader gets the output path as the file name although the text comes from memory;
    // nothing has been written there yet.
    LevelFileRead read = ReadLevelFile(arguments.Words()[1], level->dump(2), content.Templates());
    if (!read.level || !read.load.Ok()) return 1;
    return WriteText(arguments.Words()[1], WriteLevelFile(*read.level)) ? 0 : 1;
}

}  // namespace Lumora
