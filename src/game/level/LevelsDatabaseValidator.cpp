/*
 * Checks a loaded levels database for broken references, wrong templates and missing defaults, and
 * returns what it finds as a list of content errors. Validate builds one Checker, whose Run goes
 * through the catalogue first, then each readable level, then the defaults. The level pass looks
 * ids up in indexes built once from the catalogue lists and notes the character type of each level
 * it visits. The defaults pass reads those notes, so it has to come after the levels. A failed
 * check doesn't end the run: the remaining checks carry on, and those that would need a missing
 * record or template are skipped.
 */
#include "game/level/LevelsDatabaseValidator.h"

#include "game/level/EnvironmentBehavior.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/track/ExplicitBoosterBehavior.h"
#include "game/track/NumericalBoosterBehavior.h"
#include "game/track/NumericalGateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "game/track/SpecificGateBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Lumora {
namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Builds the JSON pointer of one list element: Item("gatesData", 2) gives "/gatesData/2". Callers
// append the field at fault, such as "/id".
std::string Item(std::string_view list, size_t index) { return "/" + std::string(list) + "/" + std::to_string(index); }

// The records of one catalogue list by id, the first of an id winning as in the database's own
// lookups, so that checking a level costs one lookup per element whatever the catalogue's size.
template <class Record>
class IdIndex {
public:
    // The map holds pointers to the records and views of their ids, not copies, so the vector must
    // outlive the index and must not change while the index is in use.
    explicit IdIndex(const std::vector<Record>& records) {
        byId_.reserve(records.size());
        // emplace leaves an existing entry alone, which is what makes the first record of a
        // repeated id win.
        for (const Record& record : records) byId_.emplace(record.GetId(), &record);
    }

    const Record* Find(std::string_view id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string_view, const Record*> byId_;
};

// Whether the template's root carries a component of class (or interface) T.
template <class T>
bool RootCarries(const Template& source) {
    // Only the root's own component list is searched. The cast tests the probe object of each
    // component's type, so a class derived from T counts too, and a component without a type is
    // passed over.
    for (const TemplateComponent& component : source.GetRoot().Expanded().components) {
        if (component.type && dynamic_cast<const T*>(&component.type->Probe())) return true;
    }
    return false;
}

class Checker {
public:
    // Both arguments are kept by reference and the indexes point into the database's lists, so the
    // database and the error vector must outlive the Checker.
    Checker(const LevelsDatabase& database, std::vector<ContentError>& errors)
        : db_(database),
          errors_(errors),
          cameras_(database.GetCameraData()),
          gates_(database.GetGatesData()),
          boosters_(database.GetBoostersData()),
          obstacles_(database.GetObstaclesData()),
          enemies_(database.GetEnemiesData()),
          finishes_(database.GetFinishData()),
          roads_(database.GetRoadsData()),
          environments_(database.GetEnvironmentData()),
          characters_(database.GetCharactersData()),
          guns_(database.GetGunsData()) {}

    void Run() {
        CheckCatalogue();
        for (const LevelData& level : db_.GetLevels()) {
            // An unreadable level still counts towards the "at least one level" rule, but its
            // contents aren't checked and its character type demands no default.
            if (level.IsReadable()) CheckLevel(level);
        }
        CheckDefaults();
    }

private:
    void Report(const std::string& file, std::string pointer, std::string message) {
        ReportContentError(errors_, ContentError{file, std::move(pointer), std::move(message)});
    }
    // Catalogue problems are filed under the database's own source file; problems inside a level
    // go through Report with that level's file.
    void ReportCatalogue(std::string pointer, std::string message) {
        Report(db_.GetSourceFile(), std::move(pointer), std::move(message));
    }

    template <class Record>
    void CheckIds(const std::vector<Record>& records, std::string_view list) {
        std::unordered_map<std::string_view, size_t> seen;
        seen.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string& id = records[i].GetId();
            // Empty ids never enter the map, so two records without an id give two "id is empty"
            // errors and no duplicate error.
            if (id.empty()) {
                ReportCatalogue(Item(list, i) + "/id", "id is empty");
                continue;
            }
            // With ids "a", "b", "a" the insert at index 2 fails and the iterator points at the
            // entry for index 0, so the error sits on element 2 and names element 0. A further "a"
            // would name element 0 again.
            auto [it, added] = seen.emplace(id, i);
            if (!added) ReportCatalogue(Item(list, i) + "/id", "id " + Quote(id) + " is already used by " + Item(list, it->second));
        }
    }

    // The record's template, or null when it has none (reported here) or its name was unknown
    // (the loader reported that).
    const Template* TemplateOf(const AbstractData& record, const std::string& pointer) {
        const TemplateRef& ref = record.GetTemplateObject();
        if (ref.GetName().empty()) {
            ReportCatalogue(pointer + "/templateObject", "no template object");
            return nullptr;
        }
        return ref.Get();
    }

    // Component decides what is accepted, while componentName is used only in the message, so the
    // two must be kept in step by hand at each call.
    template <class Component, class Record>
    void CheckContent(const std::vector<Record>& records, std::string_view list, const char* componentName) {
        CheckIds(records, list);
        for (size_t i = 0; i < records.size(); ++i) {
            const Template* source = TemplateOf(records[i], Item(list, i));
            // A null source has been dealt with already, so the component check is skipped and
            // doesn't add a second error for the same cause.
            if (source && !RootCarries<Component>(*source)) {
                ReportCatalogue(Item(list, i) + "/templateObject",
                                "template " + Quote(source->GetName()) + " has no " + componentName + " on its root");
            }
        }
    }

    void CheckCatalogue() {
        CheckIds(db_.GetCameraData(), "cameraData");
        // Boosters and gates are tested here against their general class. Whether the numerical or
        // the specific form is right depends on the type a level gives them, so CheckForm tests
        // that at each use.
        CheckContent<BoosterBehavior>(db_.GetBoostersData(), "boostersData", "BoosterBehavior");
        CheckContent<ObstacleBehavior>(db_.GetObstaclesData(), "obstaclesData", "ObstacleBehavior");
        CheckContent<EnemyBehavior>(db_.GetEnemiesData(), "enemiesData", "EnemyBehavior");
        CheckContent<FirstStageFinishBehavior>(db_.GetFinishData(), "finishData", "FirstStageFinishBehavior");
        CheckContent<EnvironmentBehavior>(db_.GetEnvironmentData(), "environmentData", "EnvironmentBehavior");
        CheckContent<GateBehavior>(db_.GetGatesData(), "gatesData", "GateBehavior");
        CheckContent<CharacterBehavior>(db_.GetCharactersData(), "charactersData", "CharacterBehavior");
        CheckContent<GunBehavior>(db_.GetGunsData(), "gunsData", "GunBehavior");
        CheckContent<BonusStageBehavior>(db_.GetBonusStages(), "bonusStages", "BonusStageBehavior");
        // Roads are placed only: any template will do.
        CheckIds(db_.GetRoadsData(), "roadsData");
        // The returned template is ignored; the call is made for the error it reports when a road
        // names no template.
        for (size_t i = 0; i < db_.GetRoadsData().size(); ++i) TemplateOf(db_.GetRoadsData()[i], Item("roadsData", i));

        for (size_t i = 0; i < db_.GetCharactersData().size(); ++i) {
            const CharacterData& character = db_.GetCharactersData()[i];
            // The gun id is looked up only for a character whose gun is locked; otherwise its
            // value doesn't matter.
            if (character.IsGunLocked() && !guns_.Find(character.GetLockedGunId())) {
                ReportCatalogue(Item("charactersData", i) + "/lockedGunId",
                                "no gun with id " + Quote(character.GetLockedGunId()) + " in the catalogue");
            }
        }
        if (db_.GetLevels().empty()) ReportCatalogue("/levels", "at least one level is required");
        if (db_.GetBonusStages().empty()) ReportCatalogue("/bonusStages", "at least one bonus stage is required");
        const std::string& defaultCamera = db_.GetDefaultCameraDataId();
        // The default camera is optional: an empty id is accepted, and any other must name a
        // camera record.
        if (!defaultCamera.empty() && !cameras_.Find(defaultCamera)) {
            ReportCatalogue("/defaultCameraDataId", "no camera data with id " + Quote(defaultCamera));
        }
    }

    // A level record's id names a catalogue record of its kind; returns it, or null (reported).
    template <class Content, class Element>
    const Content* Lookup(const LevelData& level, const IdIndex<Content>& catalogue, const Element& element,
                          const std::string& pointer, const char* kind) {
        const Content* found = catalogue.Find(element.GetId());
        if (!found) Report(level.GetSourceFile(), pointer + "/id", "no " + std::string(kind) + " with id " + Quote(element.GetId()) + " in the catalogue");
        return found;
    }

    // For lists where the looked-up record itself isn't needed, so Lookup's result is dropped. The
    // catalogue parameter is generic so that one function takes an index of any record type.
    template <class Element>
    void CheckIdsExist(const LevelData& level, const std::vector<Element>& elements, std::string_view list,
                       const auto& catalogue, const char* kind) {
        for (size_t i = 0; i < elements.size(); ++i) Lookup(level, catalogue, elements[i], Item(list, i), kind);
    }

    // A gun or character id carried by a gate or booster record.
    void CheckExplicitId(const LevelData& level, bool givesWeapon, bool givesCharacter, const std::string& explicitId,
                         const std::string& pointer) {
        // When both flags are false the explicit id isn't looked at, so other gate and booster
        // types may hold any value there.
        if (givesWeapon && !guns_.Find(explicitId)) {
            Report(level.GetSourceFile(), pointer + "/explicitId", "no gun with id " + Quote(explicitId) + " in the catalogue");
        }
        if (givesCharacter && !characters_.Find(explicitId)) {
            Report(level.GetSourceFile(), pointer + "/explicitId",
                   "no character with id " + Quote(explicitId) + " in the catalogue");
        }
    }

    // The template of a gate or booster must have the form its type needs.
    template <class Numerical, class Specific>
    void CheckForm(const LevelData& level, const AbstractData* content, bool numerical, const std::string& pointer,
                   const char* numericalName, const char* specificName, const std::string& typeName) {
        // Content is null when Lookup found no record and has reported it. A null template belongs
        // to the catalogue pass, so nothing is added here.
        const Template* source = content ? content->GetTemplateObject().Get() : nullptr;
        if (!source) return;
        // Exactly one form is tested, chosen by the type. A numerical gate whose template carries
        // only a SpecificGateBehavior fails, and the error goes to the level, on the id that
        // picked that record.
        if (numerical ? RootCarries<Numerical>(*source) : RootCarries<Specific>(*source)) return;
        Report(level.GetSourceFile(), pointer + "/id",
               "type " + typeName + " needs a " + (numerical ? numericalName : specificName) + " but " +
                   Quote(content->GetId()) + " uses template " + Quote(source->GetName()));
    }

    void CheckLevel(const LevelData& level) {
        const std::string& file = level.GetSourceFile();
        // If two levels use the same type, the first one's file stays in the map and is the one
        // named when the default is missing.
        usedCharacterTypes_.emplace(level.GetCharacterType(), file);

        // Only roads and finishes must be present. The other lists may be empty, and their loops
        // then do nothing.
        if (level.GetRoadsData().empty()) Report(file, "/roadsData", "a level needs at least one road");
        if (level.GetFinishLevelData().empty()) Report(file, "/finishLevelData", "a level needs at least one first-stage finish");
        if (!cameras_.Find(level.GetCameraDataId())) {
            Report(file, "/cameraDataId", "no camera data with id " + Quote(level.GetCameraDataId()));
        }

        for (size_t i = 0; i < level.GetGatesData().size(); ++i) {
            const GateLevelData& gate = level.GetGatesData()[i];
            const std::string pointer = Item("gatesData", i);
            // The result may be null. CheckForm accepts that, and the explicit id check below
            // doesn't use the record, so one gate can give both an unknown id error and an
            // explicit id error.
            const GateData* content = Lookup(level, gates_, gate, pointer, "gate");
            CheckForm<NumericalGateBehavior, SpecificGateBehavior>(level, content, IsNumerical(gate.GetGateType()), pointer,
                                                                   "NumericalGateBehavior", "SpecificGateBehavior",
                                                                   EnumName(gate.GetGateType(), kGateTypeNames));
            CheckExplicitId(level, gate.GetGateType() == GateType::GiveWeapon, gate.GetGateType() == GateType::GiveCharacter,
                            gate.GetExplicitId(), pointer);
        }
        for (size_t i = 0; i < level.GetBoostersData().size(); ++i) {
            const BoosterLevelData& booster = level.GetBoostersData()[i];
            const std::string pointer = Item("boostersData", i);
            const BoosterData* content = Lookup(level, boosters_, booster, pointer, "booster");
            // Same steps as for gates, with the booster classes and the booster type names.
            CheckForm<NumericalBoosterBehavior, ExplicitBoosterBehavior>(
                level, content, IsNumerical(booster.GetBoosterType()), pointer, "NumericalBoosterBehavior",
                "ExplicitBoosterBehavior", EnumName(booster.GetBoosterType(), kBoosterTypeNames));
            CheckExplicitId(level, booster.GetBoosterType() == BoosterType::GiveWeapon,
                            booster.GetBoosterType() == BoosterType::GiveCharacter, booster.GetExplicitId(), pointer);
        }
        CheckIdsExist(level, level.GetObstaclesData(), "obstaclesData", obstacles_, "obstacle");
        CheckIdsExist(level, level.GetEnemiesData(), "enemiesData", enemies_, "enemy");
        for (size_t i = 0; i < level.GetEnemiesData().size(); ++i) {
            const std::string& gunId = level.GetEnemiesData()[i].GetGunId();
            // The "no gun" value is compared before the lookup, so it needs no record in the
            // catalogue; any other value must be the id of a gun.
            if (gunId != EnemyLevelData::kNoGunId && !guns_.Find(gunId)) {
                Report(file, Item("enemiesData", i) + "/gunId",
                       "no gun with id " + Quote(gunId) + " in the catalogue (\"none\" for no gun)");
            }
        }
        CheckIdsExist(level, level.GetFinishLevelData(), "finishLevelData", finishes_, "finish");
        CheckIdsExist(level, level.GetRoadsData(), "roadsData", roads_, "road");
        CheckIdsExist(level, level.GetEnvironmentLevelData(), "environmentLevelData", environments_, "environment");

        const TemplateRef& bonus = level.GetOverrideBonusStage();
        // The override is optional, so a null template passes without an error.
        if (bonus.Get() && !RootCarries<BonusStageBehavior>(*bonus.Get())) {
            Report(file, "/overrideBonusStage", "template " + Quote(bonus.GetName()) + " has no BonusStageBehavior on its root");
        }
    }

    // The two character rules differ in reach: a second default is an error for any type, but a
    // missing default is one only for a type that some checked level uses.
    void CheckDefaults() {
        const auto& characters = db_.GetCharactersData();
        std::map<CharacterType, size_t> firstDefault;
        for (size_t i = 0; i < characters.size(); ++i) {
            if (!characters[i].IsDefault()) continue;
            // With defaults of one type at indexes 1, 4 and 6, the entry keeps 1, and the errors
            // on 4 and 6 both name 1.
            auto [it, added] = firstDefault.emplace(characters[i].GetCharacterType(), i);
            if (!added) {
                ReportCatalogue(Item("charactersData", i) + "/isDefault",
                                "a second default character of type " + EnumName(it->first, kCharacterTypeNames) +
                                    " (the first is " + Item("charactersData", it->second) + ")");
            }
        }
        for (const auto& [type, file] : usedCharacterTypes_) {
            if (!firstDefault.count(type)) {
                ReportCatalogue("/charactersData", "no default character of type " + EnumName(type, kCharacterTypeNames) +
                                                       ", which " + file + " uses");
            }
        }

        const auto& guns = db_.GetGunsData();
        // An index equal to the list's size means that no default gun has been found yet.
        size_t firstGun = guns.size();
        for (size_t i = 0; i < guns.size(); ++i) {
            if (!guns[i].IsDefault()) continue;
            if (firstGun == guns.size()) {
                firstGun = i;
            } else {
                ReportCatalogue(Item("gunsData", i) + "/isDefault",
                                "a second default gun (the first is " + Item("gunsData", firstGun) + ")");
            }
        }
        // This also covers an empty gun list: the size is 0, the loop doesn't run, and the missing
        // default is reported.
        if (firstGun == guns.size()) ReportCatalogue("/gunsData", "no default gun");
    }

    const LevelsDatabase& db_;
    std::vector<ContentError>& errors_;
    const IdIndex<CameraData> cameras_;
    const IdIndex<GateData> gates_;
    const IdIndex<BoosterData> boosters_;
    const IdIndex<ObstacleData> obstacles_;
    const IdIndex<EnemyData> enemies_;
    const IdIndex<FinishData> finishes_;
    const IdIndex<RoadData> roads_;
    const IdIndex<EnvironmentData> environments_;
    const IdIndex<CharacterData> characters_;
    const IdIndex<GunData> guns_;
    // Each character type a level uses, with the first level file that uses it.
    std::map<CharacterType, std::string> usedCharacterTypes_;
};

}  // namespace

std::vector<ContentError> LevelsDatabaseValidator::Validate(const LevelsDatabase& database) {
    std::vector<ContentError> errors;
    // An unreadable database gives an empty list as well, so an empty result alone doesn't prove
    // that the content was checked.
    if (!database.IsReadable()) return errors;
    Checker(database, errors).Run();
    return errors;
}

}  // namespace Lumora
