/*
 * Keeps the tables that map authored names and C++ classes to component types, structs, enums and
 * layers. The Register templates come in through the Add methods, which refuse bad or repeated
 * entries with a logged error instead of an exception, so the first registration stands. Lookups
 * are linear scans that return null, or -1 for a layer, when nothing matches. DisplayName draws on
 * the same tables to word the messages.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/log/Log.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Lumora {

// The result points into fields_, so a later Add may invalidate it when the vector grows.
const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const FieldInfo& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

void FieldTable::Add(FieldInfo field) {
    if (field.name.empty()) {
        Log::Error("[Content] A field of " + ownerName_ + " is registered without a name");
        return;
    }
    if (Find(field.name)) {
        Log::Error("[Content] Field \"" + field.name + "\" of " + ownerName_ + " is registered twice");
        return;
    }
    fields_.push_back(std::move(field));
}

// Needs create to be set, which Register does right after adding the type. The first call fills
// probe_ although the method is const, so it must not run alongside another call.
const Component& ComponentType::Probe() const {
    if (!probe_) probe_ = create();
    return *probe_;
}

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

// A null result makes Register hand out a builder without a table, which ignores its fields. Name
// and class are both checked, so neither can lead to two entries.
ComponentType* ComponentRegistry::AddComponentType(std::string name, std::type_index type) {
    if (name.empty()) {
        Log::Error("[Content] A component type needs a name (" + DisplayName(type) + ")");
        return nullptr;
    }
    if (FindComponent(name)) {
        Log::Error("[Content] Component type \"" + name + "\" is already registered");
        return nullptr;
    }
    if (const ComponentType* existing = FindComponent(type)) {
        Log::Error("[Content] Component class of \"" + name + "\" is already registered as \"" + existing->name + "\"");
        return nullptr;
    }
    // The entry is still incomplete here: create, fieldOwner and isInstance stay null until
    // Register fills them in.
    components_.push_back(std::make_unique<ComponentType>(std::move(name), type));
    return components_.back().get();
}

// Only the class is checked for repeats, as FindStruct looks structs up by class alone.
StructType* ComponentRegistry::AddStructType(std::string name, std::type_index type) {
    if (name.empty()) {
        Log::Error("[Content] A struct type needs a name (" + DisplayName(type) + ")");
        return nullptr;
    }
    if (const StructType* existing = FindStruct(type)) {
        Log::Error("[Content] Struct \"" + name + "\" is already registered as \"" + existing->name + "\"");
        return nullptr;
    }
    structs_.push_back(std::make_unique<StructType>(std::move(name), type));
    return structs_.back().get();
}

void ComponentRegistry::NameLayer(std::string_view name, int layer) {
    // FindLayer gives -1 for an unknown name, so 0 or more means the name is taken. The number
    // itself may repeat: two names can stand for one layer.
    if (layer < 0 || layer > 31 || FindLayer(name) >= 0) {
        Log::Error("[Content] Layer name \"" + std::string(name) + "\" (" + std::to_string(layer) +
                   ") is out of range 0..31 or already given");
        return;
    }
    layerNames_.emplace_back(std::string(name), layer);
}

int ComponentRegistry::FindLayer(std::string_view name) const {
    for (const auto& [known, layer] : layerNames_) {
        if (known == name) return layer;
    }
    return -1;
}

void ComponentRegistry::AddEnumType(EnumType type) {
    type.name = DisplayName(type.type);
    if (const EnumType* existing = FindEnum(type.type)) {
        // The comparison covers names, numbers and their order, so the same pairs listed in
        // another order are reported as a conflict.
        if (existing->values != type.values) Log::Error("[Content] Enum " + type.name + " is already registered");
        return;
    }
    for (size_t i = 0; i < type.values.size(); ++i) {
        // Looking only at earlier entries tests each pair once. A repeated name is logged but the
        // enum is still added; two names for one number are accepted.
        for (size_t j = 0; j < i; ++j) {
            if (type.values[i].first == type.values[j].first) {
                Log::Error("[Content] Enum " + type.name + " names \"" + type.values[i].first + "\" twice");
            }
        }
    }
    enums_.push_back(std::make_unique<EnumType>(std::move(type)));
}

const ComponentType* ComponentRegistry::FindComponent(std::string_view name) const {
    for (const auto& type : components_) {
        if (type->name == name) return type.get();
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::FindComponent(std::type_index type) const {
    for (const auto& entry : components_) {
        if (entry->type == type) return entry.get();
    }
    return nullptr;
}

const StructType* ComponentRegistry::FindStruct(std::type_index type) const {
    for (const auto& entry : structs_) {
        if (entry->type == type) return entry.get();
    }
    return nullptr;
}

const EnumType* ComponentRegistry::FindEnum(std::type_index type) const {
    for (const auto& entry : enums_) {
        if (entry->type == type) return entry.get();
    }
    return nullptr;
}

// Registered names win over the C++ name. The Add methods call this while reporting errors, so it
// has to work for types that are not in the tables.
std::string ComponentRegistry::DisplayName(std::type_index type) const {
    if (const ComponentType* component = FindComponent(type)) return component->name;
    if (const StructType* record = FindStruct(type)) return record->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The text is copied before the buffer,
    // which __cxa_demangle allocates with malloc, is freed; freeing null does nothing.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    constexpr std::string_view kNamespace = "Lumora::";
    // Removes the prefix wherever it occurs, including inside template arguments:
    // "Lumora::A<Lumora::B>" becomes "A<B>".
    for (size_t at = name.find(kNamespace); at != std::string::npos; at = name.find(kNamespace)) {
        name.erase(at, kNamespace.size());
    }
    return name;
}

}  // namespace Lumora
