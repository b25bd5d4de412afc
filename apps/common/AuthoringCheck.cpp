#include "AuthoringCheck.h"

#include "game/records/CameraData.h"
#include "game/records/ContentData.h"
#include "game/records/LevelData.h"
#include "game/records/LevelElementData.h"
#include "game/records/LevelsDatabase.h"
#include "game/records/OperationType.h"
#include "game/track/ObstacleBehavior.h"
#include "game/track/ObstacleIniter.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumNames.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/math/NumberText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <typeindex>

namespace Lumora {
namespace {

const TemplateComponent* FindComponent(const TemplateNode& node, std::type_index type) {
    for (const TemplateComponent& component : node.components) {
        if (component.type && component.type->type == type) return &component;
    }
    return nullptr;
}

// Every obstacle under `node` that would stand with no health. `where` is the pointer of the node
// of the bonus stage's own file that places it (an obstacle inside a placed template is reported
// on the placing node, the one the stage's author can change).
void CheckStageObstacles(const TemplateNode& node, const std::string& file, const std::string& where,
                         std::vector<ContentError>& errors) {
    const TemplateNode& expanded = node.Expanded();
    if (FindComponent(expanded, typeid(ObstacleBehavior))) {
        const TemplateComponent* initer = FindComponent(expanded, typeid(ObstacleIniter));
        const int health = initer && initer->fields ? initer->fields->value("health", 0) : 0;
        if (!initer) {
            ReportContentError(errors, ContentError{file, where,
                                                    "obstacle " + QuoteForMessage(node.ObjectName()) +
                                                        " is never initialised: its object needs an ObstacleIniter "
                                                        "(place a template that has one)"});
        } else if (health <= 0) {
            ReportContentError(errors, ContentError{file, where,
                                                    "obstacle " + QuoteForMessage(node.ObjectName()) +
                                                        " would stand with health " + std::to_string(health) +
                                                        ": its ObstacleIniter needs a health above 0"});
        }
    }
    for (const TemplateNode& child : expanded.children) {
        CheckStageObstacles(child, file, node.placed ? where : child.pointer, errors);
    }
}

// The camera stands behind the squad's spawn point; a road that begins in front of it shows its
// end across the bottom of the screen (in the sideways mode the road never moves, so for the whole
// level). Cosmetic, hence a warning.
void WarnRoadStartInView(const LevelsDatabase& database, const LevelData& level) {
    const CameraData* camera = database.GetCameraData(level.GetCameraDataId());
    if (!camera || level.GetRoadsData().empty()) return;  // reported by the level's own checks
    float roadStart = std::numeric_limits<float>::infinity();
    for (const RoadLevelData& piece : level.GetRoadsData()) {
        const RoadData* road = database.GetRoadData(piece.GetId());
        roadStart = std::min(roadStart, piece.GetPosition().z - (road ? road->GetLengthAlongZ() / 2.0f : 0.0f));
    }
    const float cameraZ = level.GetPlayerSpawnPositionZ() + camera->GetFollowOffset().z;
    if (roadStart <= cameraZ) return;
    Log::Warning(ContentError{level.GetSourceFile(), "/roadsData",
                              "the road starts at z " + ShortestText(roadStart) + ", in front of the camera (z " +
                                  ShortestText(cameraZ) + "): its end shows under the squad; lay a piece that reaches back to z " +
                                  ShortestText(cameraZ)}
                     .ToString());
}

}  // namespace

std::vector<ContentError> CheckAuthoring(const LevelsDatabase& database) {
    std::vector<ContentError> errors;
    for (const BonusStageData& stage : database.GetBonusStages()) {
        const Template* source = stage.GetTemplateObject().Get();
        if (!source) continue;  // reported by the catalogue's own checks
        const TemplateNode& root = source->GetRoot();
        CheckStageObstacles(root, source->GetFile(), root.pointer, errors);
    }

    for (const LevelData& level : database.GetLevels()) {
        WarnRoadStartInView(database, level);
        const auto& gates = level.GetGatesData();
        for (size_t i = 0; i < gates.size(); ++i) {
            const GateLevelData& gate = gates[i];
            const OperationType operation = gate.GetOperationType();
            if (gate.GetGateType() != GateType::Money || (operation != OperationType::Minus && operation != OperationType::Divide)) {
                continue;
            }
            const std::string name = EnumName(operation, kOperationTypeNames);
            Log::Warning(ContentError{level.GetSourceFile(), JsonPointerChild("/gatesData", i),
                                      "a money gate pays its value whatever its operation: this " + name +
                                          " gate shows its sign but adds the money; author it as Plus"}
                             .ToString());
        }
    }
    return errors;
}

}  // namespace Lumora
