/*
 * Turns a level record into JSON text by hand, using the JSON library just to quote strings, which
 * leaves line breaks and float digits under this code's control. WriteLevelFile writes the
 * level-wide fields, then List writes each array and picks a Line overload by record type. Each
 * Line starts from Base or WithDrop, may chain more pairs onto the ElementLine and closes it with
 * Done. The order of these calls is the order of keys in the file, so moving one changes the text
 * of written levels.
 */
#include "game/level/LevelFileWriter.h"

#include "game/records/LevelData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Lumora {
namespace {

// dump adds the quotes and escapes what JSON requires; it throws on text that is not valid UTF-8.
std::string Quote(const std::string& text) { return nlohmann::json(text).dump(); }

// Appends `"key": value` pairs of one element, comma-separated, on one line.
class ElementLine {
public:
    ElementLine& Text(const char* key, const std::string& value) { return Raw(key, Quote(value)); }
    ElementLine& Number(const char* key, float value) { return Raw(key, FormatLevelNumber(value)); }
    ElementLine& Integer(const char* key, int32_t value) { return Raw(key, std::to_string(value)); }
    ElementLine& Bool(const char* key, bool value) { return Raw(key, value ? "true" : "false"); }
    ElementLine& Position(const Vec3& p) {
        return Raw("position", "[" + FormatLevelNumber(p.x) + ", " + FormatLevelNumber(p.y) + ", " + FormatLevelNumber(p.z) + "]");
    }
    std::string Done() const { return "{" + text_ + "}"; }

private:
    // The other methods add their text through here, so the comma rule sits in one place: a
    // separator goes before each pair except the first. The value is inserted as it is and must
    // already be valid JSON.
    ElementLine& Raw(const char* key, const std::string& value) {
        if (!text_.empty()) text_ += ", ";
        text_ += Quote(key) + ": " + value;
        return *this;
    }
    std::string text_;
};

ElementLine Base(const AbstractLevelData& element) {
    ElementLine line;
    line.Text("id", element.GetId()).Position(element.GetPosition());
    return line;
}

// Returned still open, so that the obstacle and enemy overloads can add their own pairs after the
// drop fields.
ElementLine WithDrop(const AbstractLevelDataWithDrop& element) {
    ElementLine line = Base(element);
    line.Text("dropType", EnumName(element.GetDropType(), kDropableItemTypeNames))
        .Text("dropCurrencyType", EnumName(element.GetDropCurrencyType(), kCurrencyTypeNames))
        .Integer("dropItemsCount", element.GetDropItemsCount())
        .Number("dropItemValue", element.GetDropItemValue());
    return line;
}

std::string Line(const GateLevelData& gate) {
    return Base(gate)
        .Text("gateType", EnumName(gate.GetGateType(), kGateTypeNames))
        .Text("operationType", EnumName(gate.GetOperationType(), kOperationTypeNames))
        .Number("numericalValue", gate.GetNumericalValue())
        .Bool("updateOnHit", gate.GetUpdateOnHit())
        .Number("step", gate.GetStep())
        .Text("explicitId", gate.GetExplicitId())
        .Integer("charactersAmount", gate.GetCharactersAmount())
        .Done();
}

std::string Line(const BoosterLevelData& booster) {
    return Base(booster)
        .Text("boosterType", EnumName(booster.GetBoosterType(), kBoosterTypeNames))
        .Text("operationType", EnumName(booster.GetOperationType(), kOperationTypeNames))
        .Number("numericalValue", booster.GetNumericalValue())
        .Text("explicitId", booster.GetExplicitId())
        .Integer("charactersAmount", booster.GetCharactersAmount())
        .Done();
}

std::string Line(const ObstacleLevelData& obstacle) {
    return WithDrop(obstacle).Integer("health", obstacle.GetHealth()).Number("boosterHeight", obstacle.GetBoosterHeight()).Done();
}

std::string Line(const EnemyLevelData& enemy) {
    return WithDrop(enemy)
        .Number("health", enemy.GetHealth())
        .Number("damage", enemy.GetDamage())
        .Number("fireRate", enemy.GetFireRate())
        .Text("gunId", enemy.GetGunId())
        .Done();
}

// Takes the finish, road and environment records, which have no fields of their own. A new record
// type with extra fields needs its own overload; without one it would still compile and end up
// here, written with id and position only.
std::string Line(const AbstractLevelData& placed) { return Base(placed).Done(); }

// JSON allows no trailing comma, so the last list must be flagged. An empty list closes on its own
// line as [], without line breaks inside.
template <class Record>
void List(std::string& out, const char* key, const std::vector<Record>& records, bool last) {
    out += "  " + Quote(key) + ": [";
    for (size_t i = 0; i < records.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        out += Line(records[i]);
    }
    out += records.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

}  // namespace

std::string FormatLevelNumber(float value) {
    if (value == 0.0f) return "0";  // also for -0, which reads back equal
    char buffer[64];
    const float magnitude = std::fabs(value);
    // At 1e-4 the first digit is the fourth decimal, so 12 decimals give 9 significant digits,
    // enough for a float to read back equal. Smaller values could run short, so they take the
    // exponent form below, as do values from 1e9 up.
    if (magnitude >= 1e-4f && magnitude < 1e9f) {
        // Plain decimals, as authors write them: the fewest that read back as the same float.
        for (int decimals = 0; decimals <= 12; ++decimals) {
            // For 1.1f, no decimals give 1, which reads back different; one decimal gives 1.1,
            // which reads back equal and is returned. The cast to double loses nothing.
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
            if (std::strtof(buffer, nullptr) == value) return buffer;
        }
    }
    // Nine significant digits bring back any finite float; 1e10 is written as 1e+10.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::string WriteLevelFile(const LevelData& level) {
    std::string out = "{\n";
    // Ends each field with a comma, which is correct only because the lists follow.
    auto field = [&out](const char* key, const std::string& value) { out += "  " + Quote(key) + ": " + value + ",\n"; };
    field("note", Quote(level.GetNote()));
    field("movementMode", Quote(EnumName(level.GetMovementMode(), kMovementModeTypeNames)));
    field("cameraDataId", Quote(level.GetCameraDataId()));
    field("rewardCurrency", Quote(EnumName(level.GetRewardCurrency(), kCurrencyTypeNames)));
    field("rewardAmount", std::to_string(level.GetRewardAmount()));
    field("playerSpawnPositionZ", FormatLevelNumber(level.GetPlayerSpawnPositionZ()));
    field("characterType", Quote(EnumName(level.GetCharacterType(), kCharacterTypeNames)));
    field("overrideBonusStage", Quote(level.GetOverrideBonusStage().GetName()));
    List(out, "gatesData", level.GetGatesData(), false);
    List(out, "boostersData", level.GetBoostersData(), false);
    List(out, "obstaclesData", level.GetObstaclesData(), false);
    List(out, "enemiesData", level.GetEnemiesData(), false);
    List(out, "finishLevelData", level.GetFinishLevelData(), false);
    List(out, "roadsData", level.GetRoadsData(), false);
    // The final list passes true; a list added after it must take that over.
    List(out, "environmentLevelData", level.GetEnvironmentLevelData(), true);
    out += "}\n";
    return out;
}

}  // namespace Lumora
