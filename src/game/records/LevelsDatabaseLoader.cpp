/*
 * Builds the levels database from a catalogue file and the level files it names. Load fetches the
 * catalogue's text and hands it to LoadText with a function that fetches each level; LoadText
 * parses and reads them all. Problems are gathered in the result's error list instead of stopping
 * the load, and the result holds a database in every case. Its readable_ flag, and the one on each
 * level, tells whether there was anything to read.
 */
#include "game/records/LevelsDatabaseLoader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/RecordReader.h"

namespace Lumora {
namespace {

// The catalogue's and the level files' records with the enums and structs they hold, in a
// registry of their own: loading then works the same whichever registry the game has.
void RegisterLevelRecords(ComponentRegistry& registry) {
    registry.RegisterEnum(kMovementModeTypeNames);
    registry.RegisterEnum(kCurrencyTypeNames);
    registry.RegisterEnum(kCharacterTypeNames);
    registry.RegisterEnum(kGateTypeNames);
    registry.RegisterEnum(kBoosterTypeNames);
    registry.RegisterEnum(kShootingImpactTypeNames);
    registry.RegisterEnum(kOperationTypeNames);
    registry.RegisterEnum(kDropableItemTypeNames);
    registry.RegisterStruct<Keyframe>("Keyframe");

    // The records of a level file, with LevelData, the type each such file is read into, at the
    // end.
    registry.RegisterStruct<GateLevelData>("GateLevelData");
    registry.RegisterStruct<BoosterLevelData>("BoosterLevelData");
    registry.RegisterStruct<ObstacleLevelData>("ObstacleLevelData");
    registry.RegisterStruct<EnemyLevelData>("EnemyLevelData");
    registry.RegisterStruct<FinishLevelData>("FinishLevelData");
    registry.RegisterStruct<RoadLevelData>("RoadLevelData");
    registry.RegisterStruct<EnvironmentLevelData>("EnvironmentLevelData");
    registry.RegisterStruct<LevelData>("LevelData");

    // The records of the catalogue, closed by LevelsDatabase, the type the catalogue file is read
    // into.
    registry.RegisterStruct<CameraData>("CameraData");
    registry.RegisterStruct<CharacterData>("CharacterData");
    registry.RegisterStruct<GunData>("GunData");
    registry.RegisterStruct<GateData>("GateData");
    registry.RegisterStruct<BoosterData>("BoosterData");
    registry.RegisterStruct<ObstacleData>("ObstacleData");
    registry.RegisterStruct<EnemyData>("EnemyData");
    registry.RegisterStruct<RoadData>("RoadData");
    registry.RegisterStruct<EnvironmentData>("EnvironmentData");
    registry.RegisterStruct<FinishData>("FinishData");
    registry.RegisterStruct<BonusStageData>("BonusStageData");
    registry.RegisterStruct<LevelsDatabase>("LevelsDatabase");
}

// Reads a parsed document (null when it did not parse, which was reported) into `out`, keeping
// the rest around its mistakes. False when there was nothing to read: no document, or one that
// is not an object (reported by the reader).
template <class Record>
bool ReadRecordFile(const RecordReader& reader, const std::string& file, const nlohmann::json* document, Record& out,
                    std::vector<ContentError>& errors) {
    if (!document) return false;
    // The outcome of the read is not consulted: mistakes inside an object go to `errors` and the
    // record still counts as readable. So {} gives true here, while [] gives false.
    reader.ReadInPlace(file, *document, out, &errors);
    return document->is_object();
}

}  // namespace

// Needs no file access of its own: the catalogue arrives as text and `levels` supplies each level
// by bare name. catalogueFile and levelFolder only form the paths noted in records and errors.
LevelsDatabaseLoad LevelsDatabaseLoader::LoadText(const std::string& catalogueFile, std::string_view catalogueText,
                                                  const std::string& levelFolder, const LevelSource& levels,
                                                  const TemplateLibrary& templates) {
    LevelsDatabaseLoad result;
    result.database = std::make_unique<LevelsDatabase>();
    LevelsDatabase& database = *result.database;
    // Noted before anything can fail, so that the early return below also carries the file's name.
    database.sourceFile_ = catalogueFile;

    ComponentRegistry records;
    RegisterLevelRecords(records);
    const RecordReader reader(records, templates);

    std::shared_ptr<const nlohmann::json> catalogue = ParseContentDocument(catalogueFile, catalogueText, result.errors);
    // This fills levelFiles_ along with the content records, so it has to come before the loop
    // over the names. Without a readable catalogue there are no names to follow, and the function
    // returns with the errors so far.
    database.readable_ = ReadRecordFile(reader, catalogueFile, catalogue.get(), database, result.errors);
    if (!database.readable_) return result;

    database.levels_.reserve(database.levelFiles_.size());
    for (const LevelFileName& levelFile : database.levelFiles_) {
        // Added before its file is tried, which keeps levels_ in step with levelFiles_. If the
        // second of three files is missing, levels_ still has three entries, the one at index 1 is
        // unreadable and the third level stays at index 2.
        LevelData& level = database.levels_.emplace_back();
        if (levelFile.name.empty()) {
            // Its name was reported; the level keeps its place so that later levels keep their numbers.
            level.sourceFile_ = catalogueFile;
            level.readable_ = false;
            continue;
        }
        level.sourceFile_ = levelFolder + "/" + levelFile.name + ".json";
        std::string error;
        // The source reports failure through an empty optional and the text in `error`. That
        // becomes an error under this level's path, and the loop goes on with the next level.
        std::optional<std::string> text = levels(levelFile.name, error);
        if (!text) {
            ReportContentError(result.errors, ContentError{level.sourceFile_, "", error});
            level.readable_ = false;
            continue;
        }
        std::shared_ptr<const nlohmann::json> document = ParseContentDocument(level.sourceFile_, *text, result.errors);
        // `document` stays in a local so that the raw pointer passed here is valid for the whole
        // read. It is null when parsing failed, which makes the level unreadable.
        level.readable_ = ReadRecordFile(reader, level.sourceFile_, document.get(), level, result.errors);
    }
    return result;
}

// The file-based way in: resolves the folder and catalogue paths, then leaves the work to
// LoadText.
LevelsDatabaseLoad LevelsDatabaseLoader::Load(const std::filesystem::path& contentFolder, const TemplateLibrary& templates) {
    const std::filesystem::path folder = contentFolder / kFolder;
    const std::filesystem::path catalogue = folder / kCatalogueFile;
    std::vector<ContentError> readErrors;
    std::optional<std::string> text = ReadContentFile(catalogue, readErrors);
    // An unread catalogue gives the same kind of result as one LoadText cannot read: an empty
    // database that is not null, with its path set, readable_ false and the errors moved in.
    if (!text) {
        LevelsDatabaseLoad result;
        result.database = std::make_unique<LevelsDatabase>();
        result.database->sourceFile_ = catalogue.generic_string();
        result.database->readable_ = false;
        result.errors = std::move(readErrors);
        return result;
    }
    // Holds `folder` by reference, which is enough because LoadText calls it only while this
    // function is still running.
    LevelSource source = [&folder](const std::string& name, std::string& error) {
        return ReadTextFile(folder / (name + ".json"), error);
    };
    // generic_string writes paths with forward slashes on every platform, matching the "/"
    // LoadText puts between folder and level name.
    return LoadText(catalogue.generic_string(), *text, folder.generic_string(), source, templates);
}

}  // namespace Lumora
