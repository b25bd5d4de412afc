/*
 * Turns the catalogue's JSON and the level files it names into a LevelsDatabase, collecting
 * problems in a list instead of stopping at the first. Load reads the catalogue from disk and
 * passes it to LoadText with a source that fetches level texts. LoadText parses the document and
 * hands it to Reader, whose functions each fill one kind of record through an ObjectReader. Every
 * ObjectReader reports through a shared Context, which pairs a problem with its file and JSON
 * pointer. A field that fails keeps its default, while a document that cannot be parsed or is not
 * an object marks its level or database unreadable.
 */
#include "game/level/LevelsDatabaseLoader.h"

#include "game/level/EnumNames.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/storage/FileIO.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace Lumora {
namespace {

using json = nlohmann::json;

// Returns a copy of the parsed document, so the caller owns it and may keep references into it for
// as long as the returned value lives. On failure the parser's own message stays behind the
// "malformed JSON: " prefix.
std::optional<json> ParseDocument(std::string_view text, std::string& error) {
    std::shared_ptr<const json> document = ParseJsonDocument(text, error);
    if (document) return *document;
    error = "malformed JSON: " + error;
    return std::nullopt;
}

// Sets the error only on failure. An empty file is still a text here, and whether it is acceptable
// is left to the parser.
std::optional<std::string> ReadLevelText(const std::filesystem::path& path, std::string& error) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) error = "cannot read the file";
    return text;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Joins the names in table order, as in "A, B, C", for the message that lists what an enum field
// accepts. The array reference lets the compiler deduce the table's length.
template <class E, size_t N>
std::string NameList(const std::pair<std::string_view, E> (&names)[N]) {
    std::string list;
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) list += ", ";
        list += names[i].first;
    }
    return list;
}

// The file being read and where its problems go.
struct Context {
    std::string file;
    // Borrowed, as is the template library below. Both must be set before use, because Report and
    // the template lookup dereference them without a test.
    std::vector<ContentError>* errors = nullptr;
    const TemplateLibrary* templates = nullptr;

    void Report(std::string pointer, std::string message) const {
        ReportContentError(*errors, ContentError{file, std::move(pointer), std::move(message)});
    }
};

// Reads the fields of one JSON object by name. A key that is absent (or null) leaves the field
// as it is; a value of the wrong kind is reported and leaves it too. Finish reports the keys no
// field asked for.
class ObjectReader {
public:
    // A value that is not an object is reported once, here. The field readers then find nothing
    // and stay silent, so callers need only test IsObject and must not report it again.
    ObjectReader(const Context& context, const json& value, std::string pointer)
        : context_(context), value_(value), pointer_(std::move(pointer)) {
        if (!value_.is_object()) context_.Report(PointerOrRoot(), "expected an object");
    }

    bool IsObject() const { return value_.is_object(); }
    const Context& GetContext() const { return context_; }
    // Builds the JSON pointer of a member, escaping the key so that a '/' inside it is not taken
    // for a level of nesting. For example, key "id" under "/gatesData/2" gives "/gatesData/2/id".
    std::string Pointer(std::string_view key) const { return pointer_ + "/" + EscapeKey(key); }

    void Bool(const char* key, bool& out) {
        if (const json* v = Take(key)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                context_.Report(Pointer(key), "expected true or false");
            }
        }
    }

    // Accepts only numbers written as integers: 5 passes, while 5.0 is stored by the JSON library
    // as floating point and is reported.
    void Int(const char* key, int32_t& out) {
        if (const json* v = Take(key)) {
            if (!v->is_number_integer()) {
                context_.Report(Pointer(key), "expected a whole number");
                return;
            }
            // Unsigned values beyond int64 are out of range as well.
            if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                context_.Report(Pointer(key), "number out of range for int32");
                return;
            }
            // The conversion is exact by now. An unsigned value has passed the upper bound above,
            // whereas 18446744073709551615 converted without that test would turn into -1 and slip
            // through the range check.
            int64_t value = v->get<int64_t>();
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
                context_.Report(Pointer(key), "number out of range for int32");
                return;
            }
            out = static_cast<int32_t>(value);
        }
    }

    void Float(const char* key, float& out) {
        if (const json* v = Take(key)) ReadFloat(*v, Pointer(key), out);
    }

    void String(const char* key, std::string& out) {
        if (const json* v = Take(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                context_.Report(Pointer(key), "expected a string");
            }
        }
    }

    // All or nothing: the three numbers go into a local first, so [1, "a", 3] reports the problem
    // at "/1" below the field and leaves the whole vector as it was. Only the first bad component
    // is reported.
    void Vector(const char* key, Vec3& out) {
        const json* v = Take(key);
        if (!v) return;
        if (!v->is_array() || v->size() != 3) {
            context_.Report(Pointer(key), "expected [x, y, z]");
            return;
        }
        Vec3 value;
        for (size_t i = 0; i < 3; ++i) {
            if (!ReadFloat((*v)[i], Pointer(key) + "/" + std::to_string(i), value[static_cast<int>(i)])) return;
        }
        out = value;
    }

    // Takes either a name from the table or an integer that the table knows as a value. Any other
    // kind, including a number such as 1.0, leaves the value unset and ends in the same message,
    // which quotes what was found.
    template <class E, size_t N>
    void Enum(const char* key, E& out, const std::pair<std::string_view, E> (&names)[N]) {
        const json* v = Take(key);
        if (!v) return;
        std::optional<E> value;
        if (v->is_string()) {
            value = EnumFromName(v->get<std::string>(), names);
        } else if (v->is_number_integer()) {
            value = EnumFromNumber(v->get<long long>(), names);
        }
        if (value) {
            out = *value;
        } else {
            context_.Report(Pointer(key), "expected one of " + NameList(names) + ", got " + v->dump());
        }
    }

    // A template by name; "" leaves the reference empty. An unknown name keeps the name with
    // no target, so later checks can tell "not authored" from "not found".
    void Template(const char* key, TemplateRef& out) {
        const json* v = Take(key);
        if (!v) return;
        if (!v->is_string()) {
            context_.Report(Pointer(key), "expected a template name");
            return;
        }
        // An empty string overwrites the reference with an empty one, whereas an absent or null
        // key leaves the earlier value in place.
        std::string name = v->get<std::string>();
        if (name.empty()) {
            out = TemplateRef();
            return;
        }
        // The word class is needed because this method's own name hides the type Template inside
        // ObjectReader.
        const class Template* target = context_.templates->Find(name);
        if (!target) context_.Report(Pointer(key), "no template named " + Quote(name));
        out = TemplateRef(std::move(name), target);
    }

    // Each element of a list of objects, read by readElement(ObjectReader&, Record&). An element
    // that is not an object is reported and kept as a default record, so that the records keep
    // the indices they have in the file.
    template <class Record, class ReadElement>
    void List(const char* key, std::vector<Record>& out, ReadElement&& readElement) {
        const json* v = Take(key);
        if (!v) return;
        if (!v->is_array()) {
            context_.Report(Pointer(key), "expected a list");
            return;
        }
        // Records are gathered apart and replace the old list at the end, so a value that is not a
        // list leaves the field untouched, while an empty list clears it.
        std::vector<Record> records;
        records.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            Record record;
            ObjectReader element(context_, (*v)[i], Pointer(key) + "/" + std::to_string(i));
            // The element reader borrows the item from the document and extends the pointer with
            // its index, so the third item of "gatesData" reports under "/gatesData/2". Its Finish
            // looks for unknown keys in that item alone.
            if (element.IsObject()) {
                readElement(element, record);
                element.Finish();
            }
            records.push_back(std::move(record));
        }
        out = std::move(records);
    }

    // The raw value for callers with a shape of their own (the level names).
    const json* Raw(const char* key) { return Take(key); }

    // Call it after the last field has been read, since a key that is read later would be reported
    // as unknown. Keys are compared by their text, and an unknown key is reported even when its
    // value is null.
    void Finish() const {
        if (!value_.is_object()) return;
        for (auto it = value_.begin(); it != value_.end(); ++it) {
            bool known = false;
            for (const char* k : seen_) {
                if (it.key() == k) {
                    known = true;
                    break;
                }
            }
            if (!known) context_.Report(Pointer(it.key()), "unknown field " + Quote(it.key()));
        }
    }

private:
    static std::string EscapeKey(std::string_view key) { return JsonPointerEscape(key); }
    std::string PointerOrRoot() const { return pointer_.empty() ? std::string() : pointer_; }

    // The one way to a member's value, which is what keeps the list of known keys complete. Null
    // is treated like an absent key, so a file can write null to keep a default.
    const json* Take(const char* key) {
        // Noted before the lookup. Otherwise a key whose value is null would later be reported as
        // unknown, although a field asked for it.
        seen_.push_back(key);
        if (!value_.is_object()) return nullptr;
        auto it = value_.find(key);
        if (it == value_.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // Writes the output only on success and tells the caller whether it did, which lets Vector
    // stop at a bad component. Integers are accepted as well as fractions.
    bool ReadFloat(const json& v, const std::string& pointer, float& out) const {
        if (!v.is_number()) {
            context_.Report(pointer, "expected a number");
            return false;
        }
        double value = v.get<double>();
        // Compared as double before narrowing, because converting a value beyond float's range is
        // undefined. 1e39 is reported here, and the negated form also turns away a NaN, for which
        // both comparisons are false.
        if (!(value >= -std::numeric_limits<float>::max() && value <= std::numeric_limits<float>::max())) {
            context_.Report(pointer, "number out of range for float");
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }

    // The context and the JSON value are held by reference, so both must outlive the reader.
    const Context& context_;
    const json& value_;
    std::string pointer_;
    // Holds the pointers as passed, not copies of the text, so keys must stay alive until Finish.
    // The string literals used below do.
    std::vector<const char*> seen_;
};

}  // namespace

// One function per record kind, each taking an ObjectReader already placed on that record's
// object. A function reads the fields its kind shares with others first, then its own. None calls
// Finish for the object it was given: List does so for elements, and the loading functions do so
// for whole documents.
struct LevelsDatabaseLoader::Reader {
    // The fields common to everything placed in a level. For finishes, roads and scenery they are
    // the whole record, so any further key there is reported as unknown.
    static void Element(ObjectReader& r, AbstractLevelData& d) {
        r.String("id", d.id_);
        r.Vector("position", d.position_);
    }

    // Extends Element with the drop fields that obstacles and enemies share, so a drop field added
    // here is accepted for both.
    static void Drop(ObjectReader& r, AbstractLevelDataWithDrop& d) {
        Element(r, d);
        r.Enum("dropType", d.dropType_, kDropableItemTypeNames);
        r.Enum("dropCurrencyType", d.dropCurrencyType_, kCurrencyTypeNames);
        r.Int("dropItemsCount", d.dropItemsCount_);
        r.Float("dropItemValue", d.dropItemValue_);
    }

    // Reads one gate placed in a level. GateContent below reads the catalogue's entry for a gate,
    // which has different keys.
    static void Gate(ObjectReader& r, GateLevelData& d) {
        Element(r, d);
        r.Enum("gateType", d.gateType_, kGateTypeNames);
        r.Enum("operationType", d.operationType_, kOperationTypeNames);
        r.Float("numericalValue", d.numericalValue_);
        r.Bool("updateOnHit", d.updateOnHit_);
        r.Float("step", d.step);
        r.String("explicitId", d.explicitId_);
        r.Int("charactersAmount", d.charactersAmount_);
    }

    static void Booster(ObjectReader& r, BoosterLevelData& d) {
        Element(r, d);
        r.Enum("boosterType", d.boosterType_, kBoosterTypeNames);
        r.Enum("operationType", d.operationType_, kOperationTypeNames);
        r.Float("numericalValue", d.numericalValue_);
        r.String("explicitId", d.explicitId_);
        r.Int("charactersAmount", d.charactersAmount_);
    }

    // Health is a whole number here but a float for enemies, so 2.5 is reported for an obstacle
    // and accepted for an enemy.
    static void Obstacle(ObjectReader& r, ObstacleLevelData& d) {
        Drop(r, d);
        r.Int("health", d.health);
        r.Float("boosterHeight", d.boosterHeight_);
    }

    static void Enemy(ObjectReader& r, EnemyLevelData& d) {
        Drop(r, d);
        r.Float("health", d.health);
        r.Float("damage", d.damage_);
        r.Float("fireRate", d.fireRate_);
        r.String("gunId", d.gunId_);
    }

    // The keys are independent of each other, so their order in the file does not matter. The
    // order of the calls here decides only the order in which problems are listed.
    static void Level(ObjectReader& r, LevelData& d) {
        r.String("note", d.note_);
        r.Enum("movementMode", d.movementMode_, kMovementModeTypeNames);
        r.String("cameraDataId", d.cameraDataId_);
        r.Enum("rewardCurrency", d.rewardCurrency_, kCurrencyTypeNames);
        r.Int("rewardAmount", d.rewardAmount_);
        r.Float("playerSpawnPositionZ", d.playerSpawnPositionZ_);
        r.Enum("characterType", d.characterType_, kCharacterTypeNames);
        r.Template("overrideBonusStage", d.overrideBonusStage_);
        // Ids inside these lists are stored as written. Nothing here compares them with the
        // catalogue, whose own lists are read only after the levels.
        r.List("gatesData", d.gatesData_, Gate);
        r.List("boostersData", d.boostersData_, Booster);
        r.List("obstaclesData", d.obstaclesData_, Obstacle);
        r.List("enemiesData", d.enemiesData_, Enemy);
        r.List("finishLevelData", d.finishLevelData_, [](ObjectReader& e, FinishLevelData& f) { Element(e, f); });
        r.List("roadsData", d.roadsData_, [](ObjectReader& e, RoadLevelData& f) { Element(e, f); });
        r.List("environmentLevelData", d.environmentLevelData_,
               [](ObjectReader& e, EnvironmentLevelData& f) { Element(e, f); });
    }

    // The id and template shared by the catalogue's records, cameras excepted. Enemies, finishes
    // and bonus stages have nothing beyond these two.
    static void Content(ObjectReader& r, AbstractData& d) {
        r.String("id", d.id_);
        r.Template("templateObject", d.templateObject_);
    }

    // Keys keep their file order, and a tangent left out keeps Keyframe's default.
    static void Curve(ObjectReader& r, const char* key, AnimationCurve& out) {
        std::vector<Keyframe> keys;
        r.List(key, keys, [](ObjectReader& e, Keyframe& k) {
            e.Float("time", k.time);
            e.Float("value", k.value);
            e.Float("inTangent", k.inTangent);
            e.Float("outTangent", k.outTangent);
        });
        // An absent or empty list leaves the curve the record already has. This differs from the
        // plain lists, where an empty list clears the field.
        if (!keys.empty()) out = AnimationCurve(std::move(keys));
    }

    static void Character(ObjectReader& r, CharacterData& d) {
        Content(r, d);
        r.Enum("characterType", d.characterType_, kCharacterTypeNames);
        r.Bool("isDefault", d.isDefault_);
        r.Bool("isGunLocked", d.isGunLocked_);
        r.String("lockedGunId", d.lockedGunId_);
        r.String("previewSprite", d.previewSprite_);
        r.Enum("shootingImpactType", d.shootingImpactType_, kShootingImpactTypeNames);
        r.String("displayName", d.displayName_);
    }

    static void Gun(ObjectReader& r, GunData& d) {
        Content(r, d);
        r.Bool("isDefault", d.isDefault_);
        r.Float("fireRateMultiplier", d.fireRateMultiplier_);
        r.Float("damageMultiplier", d.damageMultiplier_);
        r.Float("bulletRangeMultiplier", d.bulletRangeMultiplier_);
        r.Float("bulletSpeed", d.bulletSpeed_);
        r.Int("bulletsCount", d.bulletsCount_);
        r.Float("spread", d.spread_);
        r.String("previewSprite", d.previewSprite_);
        r.String("poseAnimation", d.poseAnimation_);
        r.Float("shootingImpactDistance", d.shootingImpactDistance_);
        r.Float("shootingImpactDuration", d.shootingImpactDuration_);
        Curve(r, "shootingImpactCurve", d.shootingImpactCurve_);
        r.String("displayName", d.displayName_);
    }

    static void GateContent(ObjectReader& r, GateData& d) {
        Content(r, d);
        r.Enum("gateType", d.gateType_, kGateTypeNames);
        r.Bool("isNumerical", d.isNumerical_);
        r.String("previewImage", d.previewImage_);
    }

    static void BoosterContent(ObjectReader& r, BoosterData& d) {
        Content(r, d);
        r.Enum("boosterType", d.boosterType_, kBoosterTypeNames);
        r.Bool("isNumerical", d.isNumerical_);
        r.String("previewImage", d.previewImage_);
    }

    static void ObstacleContent(ObjectReader& r, ObstacleData& d) {
        Content(r, d);
        r.Int("defaultHealth", d.defaultHealth_);
        r.Float("defaultBoosterHeight", d.defaultBoosterHeight_);
        r.Float("obstacleLengthAlongZ", d.obstacleLengthAlongZ_);
    }

    static void Road(ObjectReader& r, RoadData& d) {
        Content(r, d);
        r.Float("lengthAlongZ", d.lengthAlongZ_);
        r.Float("roadWidth", d.roadWidth_);
    }

    static void Environment(ObjectReader& r, EnvironmentData& d) {
        Content(r, d);
        r.Float("lengthAlongZ", d.lengthAlongZ_);
    }

    // A camera has no template, so it reads its id directly instead of through Content, and a
    // "templateObject" key on a camera is reported as unknown.
    static void Camera(ObjectReader& r, CameraData& d) {
        r.String("id", d.id_);
        r.Vector("followOffset", d.followOffset_);
        r.Vector("objectOffset", d.objectOffset_);
        r.Float("fov", d.fov_);
        r.Bool("isMovingSideways", d.isMovingSideways_);
    }

    // Always returns a level, even when nothing could be read, so the caller can append the result
    // and keep the numbering. Problems go to the shared list under the level's own file: folder
    // "levels" and name "Level 1" give "levels/Level 1.json".
    static LevelData LoadLevel(const std::string& name, const std::string& levelFolder, const LevelSource& source,
                               std::vector<ContentError>& errors, const TemplateLibrary& templates) {
        LevelData level;
        Context context{levelFolder + "/" + name + ".json", &errors, &templates};
        level.sourceFile_ = context.file;
        std::string error;
        std::optional<std::string> text = source(name, error);
        std::optional<json> document;
        // A failed read skips parsing and leaves the source's message in error, while a failed
        // parse puts its own there. Both then end in the single report below, at the document's
        // root.
        if (text) document = ParseDocument(*text, error);
        if (!document) {
            context.Report("", error);
            level.readable_ = false;
            return level;
        }
        ObjectReader reader(context, *document, "");
        // The reader's constructor has already reported the wrong kind, so only the flag is set.
        if (!reader.IsObject()) {
            level.readable_ = false;
            return level;
        }
        // Bad fields are reported but do not clear the readable flag. Such a level comes back with
        // defaults in those fields, and the error list is the only sign of it.
        Level(reader, level);
        reader.Finish();
        return level;
    }

    // Fills the database from the catalogue's root object. Each listed level is loaded on the
    // spot, so its problems appear among the catalogue's, ahead of those from the lists read after
    // it.
    static void Catalogue(ObjectReader& r, LevelsDatabase& d, const std::string& levelFolder, const LevelSource& source) {
        const Context& context = r.GetContext();
        // Raw also marks "levels" as a known key. If it is absent or null, the database simply
        // gets no levels.
        if (const json* levels = r.Raw("levels")) {
            if (!levels->is_array()) {
                context.Report(r.Pointer("levels"), "expected a list of level names");
            } else {
                for (size_t i = 0; i < levels->size(); ++i) {
                    const json& entry = (*levels)[i];
                    std::string pointer = r.Pointer("levels") + "/" + std::to_string(i);
                    // The kind is tested first because asking the JSON library for a string from
                    // any other kind throws. With ["A", 7, "B"] the second entry becomes a
                    // placeholder and "B" stays at index 2.
                    if (!entry.is_string() || !IsValidLevelName(entry.get<std::string>())) {
                        // Kept as an unreadable level so that later levels keep their numbers.
                        context.Report(pointer, "expected a level name (letters, digits, spaces, '-' and '_'), got " +
                                                    entry.dump());
                        LevelData placeholder;
                        placeholder.sourceFile_ = context.file;
                        placeholder.readable_ = false;
                        d.levels_.push_back(std::move(placeholder));
                        continue;
                    }
                    // A name listed twice is loaded twice and takes two places, since nothing here
                    // looks for repeats.
                    d.levels_.push_back(
                        LoadLevel(entry.get<std::string>(), levelFolder, source, *context.errors, *context.templates));
                }
            }
        }
        // These lists keep file order, and duplicate ids or types are not reported here. The
        // database's lookups return the first match, so the order decides which one is found.
        r.List("cameraData", d.cameraData_, Camera);
        r.List("boostersData", d.boostersData_, BoosterContent);
        r.List("obstaclesData", d.obstaclesData_, ObstacleContent);
        r.List("enemiesData", d.enemiesData_, [](ObjectReader& e, EnemyData& c) { Content(e, c); });
        r.List("finishData", d.finishData_, [](ObjectReader& e, FinishData& c) { Content(e, c); });
        r.List("roadsData", d.roadsData_, Road);
        r.List("environmentData", d.environmentData_, Environment);
        r.List("gatesData", d.gatesData_, GateContent);
        r.List("charactersData", d.charactersData_, Character);
        r.List("gunsData", d.gunsData_, Gun);
        r.List("bonusStages", d.bonusStages_, [](ObjectReader& e, BonusStageData& c) { Content(e, c); });
        r.Float("defaultEnvironmentSpawnPositionZ", d.defaultEnvironmentSpawnPositionZ_);
        r.Float("defaultPlayerSpawnPositionZ", d.defaultPlayerSpawnPositionZ_);
        r.Float("defaultContentSpawnPositionZ", d.defaultContentSpawnPositionZ_);
        r.Float("defaultContentOffsetZ", d.defaultContentOffsetZ_);
        r.String("defaultCameraDataId", d.defaultCameraDataId_);
    }
};

// Works on text alone and gets level texts from the given source, so it touches no disk itself.
// The result always holds a database, and the caller must look at its readable flag and at the
// errors to learn how the load went.
LevelsDatabaseLoad LevelsDatabaseLoader::LoadText(const std::string& catalogueFile, std::string_view catalogueText,
                                                  const std::string& levelFolder, const LevelSource& levels,
                                                  const TemplateLibrary& templates) {
    LevelsDatabaseLoad result;
    result.database = std::make_unique<LevelsDatabase>();
    result.database->sourceFile_ = catalogueFile;
    // Points into the result's own error list, which the level loads share, so catalogue and level
    // problems end up in one list in the order they were found.
    Context context{catalogueFile, &result.errors, &templates};
    std::string error;
    std::optional<json> document = ParseDocument(catalogueText, error);
    if (!document) {
        context.Report("", error);
        result.database->readable_ = false;
        return result;
    }
    ObjectReader reader(context, *document, "");
    if (!reader.IsObject()) {
        result.database->readable_ = false;
        return result;
    }
    // Must come before Finish, which would otherwise report the catalogue's keys as unknown.
    Reader::Catalogue(reader, *result.database, levelFolder, levels);
    reader.Finish();
    return result;
}

// Reads the catalogue from its folder below the content folder and leaves the rest to LoadText.
// Paths in messages use forward slashes on every platform through generic_string.
LevelsDatabaseLoad LevelsDatabaseLoader::Load(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    const std::filesystem::path folder = contentFolder / kFolder;
    const std::string catalogueFile = (folder / kCatalogueFile).generic_string();
    std::string error;
    std::optional<std::string> text = ReadLevelText(folder / kCatalogueFile, error);
    // A missing catalogue gives the same kind of result as a malformed one: an empty database
    // marked unreadable and one error at the root. Callers need no separate null case.
    if (!text) {
        LevelsDatabaseLoad result;
        result.database = std::make_unique<LevelsDatabase>();
        result.database->sourceFile_ = catalogueFile;
        result.database->readable_ = false;
        ReportContentError(result.errors, ContentError{catalogueFile, "", error});
        return result;
    }
    // Captures the folder by reference, which holds because the source is used only during the
    // LoadText call below, while the folder is still in scope.
    LevelSource source = [&folder](const std::string& name, std::string& readError) {
        return ReadLevelText(folder / (name + ".json"), readError);
    };
    return LoadText(catalogueFile, *text, folder.generic_string(), source, templates);
}

// The name becomes part of a file path, so separators and dots are refused and it stays a single
// file name inside the level folder: "Level 1" passes, "../a" and "a.json" do not. The ranges are
// spelled out so that the result does not depend on the locale, and letters outside ASCII fail.
bool LevelsDatabaseLoader::IsValidLevelName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace Lumora
