#pragma once

// Internal to the content module: the ValueReader over JSON that checks and writes fields.

#include "platform/content/ContentError.h"
#include "platform/content/Template.h"
#include "platform/content/ValueReader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class ComponentRegistry;
class GameObject;

// Everything a read needs besides the value itself. While checking, references resolve
// against template nodes; while instantiating, against the objects just built.
struct ReadContext {
    ReadContext(const ComponentRegistry& inRegistry, std::string inFile)
        : registry(inRegistry), file(std::move(inFile)) {}

    const ComponentRegistry& registry;
    std::string file;
    std::function<const Template*(std::string_view)> findTemplate;

    bool instantiating = false;
    // Checking: errors go here (and to the log); template names read by TemplateRef fields
    // are noted with their pointers so that a failed target can fail this template too.
    std::vector<ContentError>* errors = nullptr;
    std::vector<std::pair<std::string, std::string>>* templateRefs = nullptr;

    // Paths are relative to the root of the template that holds the component; a path
    // starting with '/' starts at the objects of a scene (scenes only).
    const TemplateNode* nodeRoot = nullptr;
    const std::vector<TemplateNode>* sceneNodes = nullptr;
    GameObject* objectRoot = nullptr;
    const std::vector<GameObject*>* sceneObjects = nullptr;

    int depth = 0;
};

class JsonValueReader final : public ValueReader {
public:
    JsonValueReader(ReadContext& context, const nlohmann::json& value, std::string pointer)
        : context_(context), value_(value), pointer_(std::move(pointer)) {}

    bool ReadBool(bool& out) override;
    bool ReadInteger(int64_t& out, int64_t min, int64_t max, const char* typeName) override;
    bool ReadNumber(double& out, const char* typeName) override;
    bool ReadString(std::string& out) override;
    bool ReadFloats(float* out, size_t minCount, size_t maxCount, size_t& count, const char* typeName) override;
    bool ReadEnum(std::type_index type, int64_t& out) override;
    bool ReadReference(const ReferenceQuery& query, GameObject*& object, Component*& component) override;
    bool ReadTemplateRef(TemplateRef& out) override;
    bool ReadList(const std::function<bool(ValueReader&)>& readElement) override;
    bool ReadStruct(std::type_index type, void* target) override;
    bool Mismatch(std::string_view expected) override;

    bool Fail(const std::string& message);

private:
    ReadContext& context_;
    const nlohmann::json& value_;
    std::string pointer_;
};

// Reads every authored field of a component: into `owner` (the component as its registered
// class) while instantiating, or only checks them when `owner` is null. Unknown field names
// are errors.
bool ReadComponentFields(ReadContext& context, const TemplateComponent& component, void* owner);

}  // namespace Lumora
