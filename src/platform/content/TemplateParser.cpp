/*
 * Turns the JSON of a template or scene object into a tree of TemplateNode, and later checks the
 * component fields of such a tree. The work is split in two passes: ParseNode settles structure
 * and component types but keeps only the address of each component's JSON, and CheckFields reads
 * the values behind those addresses, so the document has to stay alive and unchanged in between.
 * Both passes append to the caller's error list and carry on where they can, so one load can
 * report several mistakes; a false result means that at least one was found.
 */
#include "platform/content/TemplateParser.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/JsonValueReader.h"

#include <algorithm>

namespace Lumora {

namespace {

using nlohmann::json;

// The messages in ParseNodeAt spell out "0 to 31" by hand and have to change along with this
// number.
constexpr int kLayerCount = 32;

// The two kinds of node exclude each other's keys: beside "template", a "components" or "children"
// list counts as unknown, so a placement cannot add to the tree it places.
bool IsNodeKey(std::string_view key, bool placing) {
    static constexpr std::string_view kCommon[] = {"name", "active", "layer", "position", "rotation", "scale"};
    for (std::string_view common : kCommon) {
        if (key == common) return true;
    }
    if (placing) return key == "template";
    return key == "components" || key == "children";
}

}  // namespace

TemplateParser::TemplateParser(const ComponentRegistry& registry, std::string file, std::vector<ContentError>& errors,
                               std::function<const Template*(std::string_view)> findTemplate)
    : registry_(registry), file_(std::move(file)), errors_(errors), findTemplate_(std::move(findTemplate)) {}

// The constant false lets callers report and fail in one expression, as in `return Error(...)` or
// `ok = Error(...)`.
bool TemplateParser::Error(const std::string& pointer, std::string message) {
    ReportContentError(errors_, ContentError{file_, pointer, std::move(message)});
    return false;
}

// Depth starts again at 0 with each call, but placed_ and maxDepth_ keep growing over the life of
// the parser; separate figures per tree need a parser per tree.
bool TemplateParser::ParseNode(const json& value, const std::string& pointer, TemplateNode& out, bool requireName) {
    return ParseNodeAt(value, pointer, out, requireName, 0);
}

// After a false result `out` may be partly filled, since reading goes on past a bad key, component
// or child. Callers have to go by the result and not by what the node holds.
bool TemplateParser::ParseNodeAt(const json& value, const std::string& pointer, TemplateNode& out, bool requireName,
                                 int depth) {
    // Tested before anything else because this bounds the recursion. The root has depth 0, so a
    // node at depth 100 is still read, while one at 101 is reported and its children are never
    // visited.
    if (depth > TemplateParser::kMaxNodeDepth) {
        return Error(pointer, "objects nested deeper than " + std::to_string(TemplateParser::kMaxNodeDepth) + " levels");
    }
    if (!value.is_object()) return Error(pointer, "expected an object, got " + std::string(value.type_name()));
    out.pointer = pointer;
    maxDepth_ = std::max(maxDepth_, depth);
    const bool placing = value.contains("template");
    bool ok = true;

    ReadContext context(registry_, file_);
    context.errors = &errors_;
    // The type to parse comes from the target's value_type, so one lambda serves fields of
    // different types. An absent key leaves the target unset and is no error here; a bad value
    // also leaves it unset but clears ok.
    auto read = [&](const char* key, auto& target) {
        auto it = value.find(key);
        if (it == value.end()) return;
        JsonValueReader reader(context, *it, JsonPointerChild(pointer, key));
        typename std::decay_t<decltype(target)>::value_type parsed{};
        if (ReadValue(reader, parsed)) {
            target = parsed;
        } else {
            ok = false;
        }
    };

    for (const auto& item : value.items()) {
        if (IsNodeKey(item.key(), placing)) continue;
        std::string message = "unknown key " + QuoteForMessage(item.key());
        if (placing) message += " (a placed template takes only name, active, layer, position, rotation and scale)";
        // Error stands left of && so that it runs even when ok is already false. The other way
        // round, a second unknown key would go unreported.
        ok = Error(JsonPointerChild(pointer, item.key()), std::move(message)) && ok;
    }

    read("name", out.name);
    // A "name" that is present but of the wrong type was already reported by the read above; the
    // contains test keeps it from being called missing as well.
    if (!out.name && (requireName || !placing) && !value.contains("name")) ok = Error(pointer, "missing \"name\"");
    read("active", out.active);
    // Names are looked up only if the registry has some. Otherwise a string goes on to the number
    // branch below and is judged there as a layer number.
    if (auto it = value.find("layer"); it != value.end() && it->is_string() && !registry_.LayerNames().empty()) {
        const std::string& name = it->get_ref<const std::string&>();
        if (const int layer = registry_.FindLayer(name); layer >= 0) {
            out.layer = layer;
        } else {
            std::string known;
            for (const auto& [layerName, number] : registry_.LayerNames()) known += (known.empty() ? "" : ", ") + layerName;
            ok = Error(pointer + "/layer",
                       "unknown layer " + QuoteForMessage(name) + " (expected a number 0 to 31 or one of " + known + ")");
        }
    } else if (it != value.end()) {
        JsonValueReader reader(context, *it, pointer + "/layer");
        int64_t layer = 0;
        if (reader.ReadInteger(layer, 0, kLayerCount - 1, "a layer (0 to 31)")) {
            out.layer = static_cast<int>(layer);
        } else {
            ok = false;
        }
    }
    read("position", out.position);
    read("rotation", out.rotation);
    read("scale", out.scale);

    if (placing) {
        const json& name = value["template"];
        const std::string namePointer = pointer + "/template";
        // The type is tested first because get_ref throws when the value is not a string.
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            return Error(namePointer, "expected a template name");
        }
        out.placedName = name.get<std::string>();
        // With no lookup function set, every placement ends as an unknown template.
        out.placed = findTemplate_ ? findTemplate_(out.placedName) : nullptr;
        if (!out.placed) return Error(namePointer, "unknown template " + QuoteForMessage(out.placedName));
        // The placed tree is not entered here, so its levels are not counted against kMaxNodeDepth
        // in this pass. The recorded depth lets the user of Placed() add them.
        placed_.push_back(Placement{out.placedName, namePointer, depth});
        return ok;
    }

    if (auto it = value.find("components"); it != value.end()) {
        if (!it->is_array()) {
            ok = Error(pointer + "/components", "expected a list of components, got " + std::string(it->type_name()));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& entry = (*it)[i];
                // The pointer uses the index in the JSON array, which can differ from the one in
                // out.components because bad entries are skipped. If entry 1 of three is bad, the
                // second stored component still has a pointer ending in "/components/2".
                const std::string entryPointer = JsonPointerChild(JsonPointerChild(pointer, "components"), i);
                if (!entry.is_object()) {
                    ok = Error(entryPointer, "expected a component object, got " + std::string(entry.type_name()));
                    continue;
                }
                auto type = entry.find("type");
                if (type == entry.end() || !type->is_string()) {
                    ok = Error(entryPointer, "a component needs a \"type\" name");
                    continue;
                }
                const ComponentType* componentType = registry_.FindComponent(type->get_ref<const std::string&>());
                if (!componentType) {
                    ok = Error(entryPointer + "/type", "unknown component type " + QuoteForMessage(type->get_ref<const std::string&>()));
                    continue;
                }
                out.components.push_back(TemplateComponent{componentType, &entry, entryPointer});
            }
        }
    }

    if (auto it = value.find("children"); it != value.end()) {
        if (!it->is_array()) {
            ok = Error(pointer + "/children", "expected a list of objects, got " + std::string(it->type_name()));
        } else {
            out.children.reserve(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                // The recursion appends only to the child's own list, so this reference holds
                // until the next turn. A child in error keeps its slot, and its later siblings
                // keep their indices.
                TemplateNode& child = out.children.emplace_back();
                if (!ParseNodeAt((*it)[i], JsonPointerChild(JsonPointerChild(pointer, "children"), i), child, false, depth + 1)) ok = false;
            }
        }
    }
    return ok;
}

namespace {

// Walks the tree depth first without stopping at a failure, so that later components and siblings
// are checked too. The same context is passed down throughout, which keeps nodeRoot at the top of
// the tree rather than at the node being visited.
bool CheckNodeFields(ReadContext& context, const TemplateNode& node) {
    if (node.placed) return true;
    bool ok = true;
    for (const TemplateComponent& component : node.components) {
        if (!ReadComponentFields(context, component, nullptr)) ok = false;
    }
    for (const TemplateNode& child : node.children) {
        if (!CheckNodeFields(context, child)) ok = false;
    }
    return ok;
}

}  // namespace

// Needs the finished tree: a reference path starts at the root and may lead to a node that comes
// after the component naming it, which ParseNode would not have reached yet.
bool CheckFields(const ComponentRegistry& registry, const std::string& file, const TemplateNode& root,
                 const std::vector<TemplateNode>* sceneNodes,
                 const std::function<const Template*(std::string_view)>& findTemplate,
                 std::vector<ContentError>& errors, std::vector<std::pair<std::string, std::string>>& templateRefs) {
    ReadContext context(registry, file);
    context.findTemplate = findTemplate;
    context.errors = &errors;
    context.templateRefs = &templateRefs;
    context.nodeRoot = &root;
    context.sceneNodes = sceneNodes;
    return CheckNodeFields(context, root);
}

}  // namespace Lumora
