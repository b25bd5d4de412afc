/*
 * Reads authored JSON values into typed fields and reports what does not fit, with the file and
 * the JSON pointer of the value. ReadComponentFields starts a component: it looks up each key's
 * field and calls the field's read function with a JsonValueReader on that member. Lists and
 * structs make further readers for their parts, and all of them share one ReadContext, which
 * carries the error sink, the nesting depth and the mode. The mode decides whether a reference is
 * looked up among template nodes (checking) or among built objects (instantiating). A failure
 * returns false, yet the remaining members and elements are still read, so that one pass reports
 * as many errors as it can.
 */
#include "platform/content/JsonValueReader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <cfloat>
#include <cmath>

namespace Lumora {

namespace {

using nlohmann::json;

// Lists and structs inside each other; authored data is never close to this, and a limit
// keeps a hostile file from exhausting the stack.
constexpr int kMaxValueDepth = 64;

// A short form of a value for messages. Bounded in length and depth: the library's own dump
// recurses without limit, and a broken file may nest values thousands deep.
void AppendShort(const json& value, std::string& out, int depth) {
    // The limit is tested before an append, not after, so one long string can push the text well
    // past it. Describe makes the final cut.
    constexpr size_t kMaxShown = 48;
    constexpr int kMaxShownDepth = 2;
    if (out.size() > kMaxShown) return;
    if (value.is_array() || value.is_object()) {
        const bool isArray = value.is_array();
        // The outermost value has depth 0, so two levels are written out and the third is elided:
        // [[[1]]] becomes [[[...]]].
        if (depth >= kMaxShownDepth) {
            out += isArray ? "[...]" : "{...}";
            return;
        }
        out += isArray ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kMaxShown; ++it) {
            if (!first) out += ',';
            first = false;
            if (!isArray) {
                // The key goes through dump to be quoted and escaped like any string. The replace
                // handler matters here and below: by default dump throws on invalid UTF-8, and a
                // message about a bad value must not throw.
                out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace);
                out += ':';
            }
            AppendShort(*it, out, depth + 1);
        }
        out += isArray ? ']' : '}';
        return;
    }
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Describe(const json& value) {
    if (value.is_array() && value.empty()) return "an empty list";
    if (value.is_object() && value.empty()) return "an empty object";
    std::string text;
    AppendShort(value, text, 0);
    constexpr size_t kMaxShown = 48;
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
    return text;
}

// Counts one level of nesting for as long as it lives. The counter belongs to the shared
// ReadContext, so lists and structs inside each other add up, and the destructor restores it on
// early returns too. Level 64 still passes and level 65 is too deep.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    bool TooDeep() const { return depth_ > kMaxValueDepth; }

private:
    int& depth_;
};

// Splits "Visuals/Panel:Text" into the object path and the component type. Object names may
// contain ':', type names never contain '/', so only a last ':' with no '/' after it counts.
void SplitReference(std::string_view text, std::string_view& objectPath, std::string_view& typeName, bool& hasType) {
    // "Visuals/Panel:Text" gives the path "Visuals/Panel" and the type "Text". "A:B/C" has a '/'
    // after its last ':', so all of it is the path. ":Text" leaves the path empty, which means the
    // root itself.
    size_t colon = text.rfind(':');
    hasType = colon != std::string_view::npos && text.find('/', colon) == std::string_view::npos;
    objectPath = hasType ? text.substr(0, colon) : text;
    typeName = hasType ? text.substr(colon + 1) : std::string_view{};
}

// Calls fn for each non-empty part of a '/'-separated path until it returns false.
template <class Fn>
bool ForEachPart(std::string_view path, Fn&& fn) {
    // Empty parts are skipped, so "a//b/" visits "a" and then "b", and an empty path visits
    // nothing and returns true.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!part.empty() && !fn(part)) return false;
    }
    return true;
}

const TemplateNode* FindNodeChild(const TemplateNode& node, std::string_view name) {
    // Among children of the same name the first one wins.
    for (const TemplateNode& child : node.Expanded().children) {
        if (child.ObjectName() == name) return &child;
    }
    return nullptr;
}

// Finds the node a path names, for checking. An empty path is the root. After a leading '/', the
// first part is looked up among the scene's top nodes and the later parts go down from there, so
// sceneNodes must not be null for such a path; ReadReference makes sure of that before calling.
const TemplateNode* FindNode(const TemplateNode* root, const std::vector<TemplateNode>* sceneNodes, std::string_view path) {
    const TemplateNode* current = root;
    bool absolute = !path.empty() && path.front() == '/';
    bool ok = ForEachPart(path, [&](std::string_view part) {
        if (absolute) {
            current = nullptr;
            for (const TemplateNode& node : *sceneNodes) {
                if (node.ObjectName() == part) {
                    current = &node;
                    break;
                }
            }
            absolute = false;
        } else {
            current = FindNodeChild(*current, part);
        }
        return current != nullptr;
    });
    if (absolute) return nullptr;  // "/" alone names no object
    return ok ? current : nullptr;
}

// The counterpart of FindNode for built objects, with the same demand on sceneObjects. For
// "/Canvas/Menu" the list is searched for "Canvas", and FindChild gets the rest, "Menu".
GameObject* FindObject(GameObject* root, const std::vector<GameObject*>* sceneObjects, std::string_view path) {
    if (path.empty() || path.front() != '/') return root->FindChild(path);
    size_t start = path.find_first_not_of('/');
    if (start == std::string_view::npos) return nullptr;
    path = path.substr(start);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* object : *sceneObjects) {
        // Destroyed objects are passed over. The first live object of that name settles the
        // search: if the rest of the path is not found below it, a second object of the same name
        // is not tried.
        if (!object->IsDestroyed() && object->GetName() == first) {
            return slash == std::string_view::npos ? object : object->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace

// Always returns false, so that a reader can report and give up in one return statement. Without
// an error list the message goes to the log alone.
bool JsonValueReader::Fail(const std::string& message) {
    ContentError error{context_.file, pointer_, message};
    if (context_.errors) {
        ReportContentError(*context_.errors, std::move(error));
    } else {
        Log::Error(error.ToString());
    }
    return false;
}

bool JsonValueReader::Mismatch(std::string_view expected) {
    return Fail("expected " + std::string(expected) + ", got " + Describe(value_));
}

bool JsonValueReader::ReadBool(bool& out) {
    if (!value_.is_boolean()) return Mismatch("true or false");
    out = value_.get<bool>();
    return true;
}

// Accepts signed, unsigned and whole floating-point numbers, brings them to int64_t and only then
// applies the caller's range. `out` keeps its old value on failure.
bool JsonValueReader::ReadInteger(int64_t& out, int64_t min, int64_t max, const char* typeName) {
    int64_t value = 0;
    // This test has to come first, because the library's is_number_integer is true for unsigned
    // numbers as well. A value above INT64_MAX would turn negative in the cast and could then slip
    // into the range.
    if (value_.is_number_unsigned()) {
        uint64_t u = value_.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return Fail(Describe(value_) + " is out of range for " + typeName);
        value = static_cast<int64_t>(u);
    } else if (value_.is_number_integer()) {
        value = value_.get<int64_t>();
    } else if (value_.is_number_float()) {
        // 3.0 is a whole number too; 3.5 is not.
        double d = value_.get<double>();
        if (d != std::floor(d)) return Mismatch(std::string("a whole number (") + typeName + ")");
        // Converting a double that int64_t cannot hold is undefined behaviour, so the bound sits a
        // little inside the limits of about 9.22e18.
        if (d < -9.2e18 || d > 9.2e18) return Fail(Describe(value_) + " is out of range for " + typeName);
        value = static_cast<int64_t>(d);
    } else {
        return Mismatch(std::string("a whole number (") + typeName + ")");
    }
    if (value < min || value > max) return Fail(Describe(value_) + " is out of range for " + typeName);
    out = value;
    return true;
}

bool JsonValueReader::ReadNumber(double& out, const char* typeName) {
    if (!value_.is_number()) return Mismatch(std::string("a number (") + typeName + ")");
    double value = value_.get<double>();
    // The type name also selects the check: 1e39 is refused for "float", whose largest value is
    // about 3.4e38, but passes under another name.
    if (std::string_view(typeName) == "float" && std::fabs(value) > FLT_MAX) {
        return Fail(Describe(value_) + " is out of range for float");
    }
    out = value;
    return true;
}

bool JsonValueReader::ReadString(std::string& out) {
    if (!value_.is_string()) return Mismatch("a string");
    out = value_.get<std::string>();
    return true;
}

// Checks the length and every element before writing the first one, so a bad list leaves `out` and
// `count` untouched. `out` needs room for maxCount floats. `typeName` serves as the description of
// what was expected.
bool JsonValueReader::ReadFloats(float* out, size_t minCount, size_t maxCount, size_t& count, const char* typeName) {
    bool shapeOk = value_.is_array() && value_.size() >= minCount && value_.size() <= maxCount;
    if (shapeOk) {
        for (const json& element : value_) {
            // The order matters: get<double> throws on a value that is not a number.
            if (!element.is_number() || std::fabs(element.get<double>()) > FLT_MAX) shapeOk = false;
        }
    }
    if (!shapeOk) return Mismatch(typeName);
    count = value_.size();
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(value_[i].get<double>());
    return true;
}

// Takes a value's name, matched exactly, or its number, provided the registered table lists it.
bool JsonValueReader::ReadEnum(std::type_index type, int64_t& out) {
    const EnumType* enumType = context_.registry.FindEnum(type);
    if (!enumType) return Fail("enum " + context_.registry.DisplayName(type) + " is not registered");
    // Called only on failure. With the names Classic and Sideways it gives " (expected one of
    // Classic, Sideways)".
    auto expectedNames = [enumType] {
        std::string names;
        for (const auto& entry : enumType->values) names += (names.empty() ? "" : ", ") + entry.first;
        return " (expected one of " + names + ")";
    };
    if (value_.is_string()) {
        const std::string& name = value_.get_ref<const std::string&>();
        for (const auto& [valueName, value] : enumType->values) {
            if (valueName == name) {
                out = value;
                return true;
            }
        }
        return Fail("unknown value " + QuoteForMessage(name) + " of " + enumType->name + expectedNames());
    }
    int64_t number = 0;
    // A number written as 2.0 is a float to the library, so unlike in ReadInteger it is not
    // accepted here.
    if (value_.is_number_integer() && ReadInteger(number, INT64_MIN, INT64_MAX, "integer")) {
        for (const auto& entry : enumType->values) {
            if (entry.second == number) {
                out = number;
                return true;
            }
        }
        return Fail(Describe(value_) + " is not a value of " + enumType->name + expectedNames());
    }
    return Mismatch("a value name or number of " + enumType->name);
}

// Resolves "path", "path:Type" or ":Type" in the tree of the current mode. Both outputs are
// cleared first, and at most one is set: `component` if the query wants one, otherwise `object`.
// While checking, both stay null even on success, since no objects exist yet; the result then says
// only that the reference would resolve. Null and the empty string are valid and mean no
// reference.
bool JsonValueReader::ReadReference(const ReferenceQuery& query, GameObject*& object, Component*& component) {
    object = nullptr;
    component = nullptr;
    if (value_.is_null()) return true;
    if (!value_.is_string()) return Mismatch("a path inside the template (a string) or null");
    const std::string& text = value_.get_ref<const std::string&>();
    if (text.empty()) return true;

    std::string_view objectPath;
    std::string_view typeName;
    bool hasType = false;
    SplitReference(text, objectPath, typeName, hasType);
    if (hasType && !query.wantsComponent) {
        return Fail(QuoteForMessage(text) + " names a component, but the field refers to an object");
    }
    const ComponentType* namedType = nullptr;
    if (hasType) {
        // Looked up before the path, so that a misspelt type gets its own message instead of being
        // reported as a component the object lacks.
        namedType = context_.registry.FindComponent(typeName);
        if (!namedType) return Fail("unknown component type " + QuoteForMessage(typeName) + " in " + QuoteForMessage(text));
    }
    // The lookups below start at the root of the current mode and dereference it, so it must be
    // set.
    if (context_.instantiating ? !context_.objectRoot : !context_.nodeRoot) {
        return Fail(QuoteForMessage(text) + ": references to objects only work inside templates and scenes");
    }
    bool absolute = !objectPath.empty() && objectPath.front() == '/';
    bool inScene = context_.instantiating ? context_.sceneObjects != nullptr : context_.sceneNodes != nullptr;
    // Besides giving a clear message, this keeps the lookups from following a null scene list.
    if (absolute && !inScene) return Fail(QuoteForMessage(text) + " starts with '/', which only scene objects may use");
    const char* where = inScene ? "in this scene" : "in this template";
    std::string wanted = hasType ? std::string(typeName) : context_.registry.DisplayName(query.type);

    // The first component that is of the named type (if any) and fits the field. A named
    // type that is there but does not fit gets its own message.
    auto pick = [&](const Component& c, bool& namedButUnfit) {
        if (namedType && !namedType->isInstance(c)) return false;
        if (query.accepts && !query.accepts(c)) {
            if (namedType) namedButUnfit = true;
            return false;
        }
        return true;
    };
    // The message depends on what was seen: a component of the named type that the field cannot
    // hold is the wrong kind, otherwise there is none to be found.
    auto missingComponent = [&](bool namedButUnfit) {
        if (namedButUnfit) {
            return Fail(QuoteForMessage(text) + " is not a " + context_.registry.DisplayName(query.type));
        }
        return Fail("no " + wanted + " component on " + QuoteForMessage(objectPath.empty() ? "(root)" : objectPath));
    };

    if (!context_.instantiating) {
        const TemplateNode* node = FindNode(context_.nodeRoot, context_.sceneNodes, objectPath);
        if (!node) return Fail(QuoteForMessage(text) + " names no object " + where);
        if (!query.wantsComponent) return true;
        bool namedButUnfit = false;
        for (const TemplateComponent& candidate : node->Expanded().components) {
            // There is no component to test while checking, so the registered type's Probe()
            // stands in for it and goes through the same tests as a built one.
            if (pick(candidate.type->Probe(), namedButUnfit)) return true;
        }
        return missingComponent(namedButUnfit);
    }

    GameObject* target = FindObject(context_.objectRoot, context_.sceneObjects, objectPath);
    if (!target) return Fail(QuoteForMessage(text) + " names no object " + where);
    if (!query.wantsComponent) {
        object = target;
        return true;
    }
    bool namedButUnfit = false;
    for (const auto& candidate : target->GetComponents()) {
        // The first fit in component order wins, so a field without a named type takes the first
        // component it accepts.
        if (!candidate->IsDestroyed() && pick(*candidate, namedButUnfit)) {
            component = candidate.get();
            return true;
        }
    }
    return missingComponent(namedButUnfit);
}

bool JsonValueReader::ReadTemplateRef(TemplateRef& out) {
    if (value_.is_null()) {
        out = {};
        return true;
    }
    if (!value_.is_string()) return Mismatch("a template name (a string) or null");
    const std::string& name = value_.get_ref<const std::string&>();
    if (name.empty()) {
        out = {};
        return true;
    }
    const Template* target = context_.findTemplate ? context_.findTemplate(name) : nullptr;
    // Set before the check, so an unknown name is kept in `out` with a null target although the
    // read fails.
    out = TemplateRef(name, target);
    if (!target) return Fail("unknown template " + QuoteForMessage(name));
    // Noted only for a template that was found; an unknown one has already failed this read.
    if (context_.templateRefs) context_.templateRefs->emplace_back(name, pointer_);
    return true;
}

// Hands each element to the callback through a reader of its own, whose pointer ends in the index.
// The guard lives until the loop is done, so that lists and structs inside the elements count as
// deeper.
bool JsonValueReader::ReadList(const std::function<bool(ValueReader&)>& readElement) {
    if (!value_.is_array()) return Mismatch("a list");
    DepthGuard guard(context_.depth);
    if (guard.TooDeep()) return Fail("values nested deeper than " + std::to_string(kMaxValueDepth) + " levels");
    bool ok = true;
    for (size_t i = 0; i < value_.size(); ++i) {
        JsonValueReader element(context_, value_[i], JsonPointerChild(pointer_, i));
        // No early exit: the later elements are read too, so their errors show up in the same
        // pass.
        if (!readElement(element)) ok = false;
    }
    return ok;
}

// Goes by the keys present in the JSON object, so a member that is left out is not touched in
// `target` and is no error.
bool JsonValueReader::ReadStruct(std::type_index type, void* target) {
    const StructType* structType = context_.registry.FindStruct(type);
    if (!structType) return Fail("struct " + context_.registry.DisplayName(type) + " is not registered");
    if (!value_.is_object()) return Mismatch("an object (" + structType->name + ")");
    DepthGuard guard(context_.depth);
    if (guard.TooDeep()) return Fail("values nested deeper than " + std::to_string(kMaxValueDepth) + " levels");
    bool ok = true;
    for (const auto& item : value_.items()) {
        JsonValueReader member(context_, item.value(), JsonPointerChild(pointer_, item.key()));
        const FieldInfo* field = structType->fields.Find(item.key());
        if (!field) {
            // Fail stands left of && so that it runs, and reports, even when an earlier member has
            // already made `ok` false.
            ok = member.Fail("unknown field " + QuoteForMessage(item.key()) + " of " + structType->name) && ok;
            continue;
        }
        if (!field->read(member, target)) ok = false;
    }
    return ok;
}

// Fields that read well are written even if others fail, so false does not mean that `owner` is
// unchanged.
bool ReadComponentFields(ReadContext& context, const TemplateComponent& component, void* owner) {
    bool ok = true;
    for (const auto& item : component.fields->items()) {
        // This key gives the component's type rather than a field. Without the skip it would be
        // looked up as a field like the others.
        if (item.key() == "type") continue;
        JsonValueReader member(context, item.value(), JsonPointerChild(component.pointer, item.key()));
        const FieldInfo* field = component.type->fields.Find(item.key());
        if (!field) {
            ok = member.Fail("unknown field " + QuoteForMessage(item.key()) + " of " + component.type->name) && ok;
            continue;
        }
        if (!field->read(member, owner)) ok = false;
    }
    return ok;
}

}  // namespace Lumora
