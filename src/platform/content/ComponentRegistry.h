#pragma once

#include "platform/content/ValueReader.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Lumora {

// One authored field of a component or struct.
struct FieldInfo {
    std::string name;
    // Reads the authored value into the field of `owner` (the registered class, as void*).
    // `owner` is null while a template is only being checked: the value is read and dropped.
    std::function<bool(ValueReader&, void* owner)> read;
};

// The authored fields of one class, by name, in registration order.
class FieldTable {
public:
    explicit FieldTable(std::string ownerName) : ownerName_(std::move(ownerName)) {}

    const std::string& OwnerName() const { return ownerName_; }
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    const FieldInfo* Find(std::string_view name) const;
    // Logs an error and keeps the first one when the name is taken.
    void Add(FieldInfo field);

private:
    std::string ownerName_;
    std::vector<FieldInfo> fields_;
};

// Returned by Register and RegisterStruct to add fields: .Field("name", &T::member_).
// Members of a base class of T are accepted too, so a derived component can describe the
// fields it inherits. A builder of a failed registration accepts fields and drops them.
template <class T>
class FieldBuilder {
public:
    explicit FieldBuilder(FieldTable* table) : table_(table) {}

    template <class C, class M>
        requires std::is_base_of_v<C, T>
    FieldBuilder& Field(std::string name, M C::*member) {
        if (!table_) return *this;
        table_->Add(FieldInfo{std::move(name), [member](ValueReader& reader, void* owner) {
                                  if (owner) return ReadValue(reader, static_cast<T*>(owner)->*member);
                                  M scratch{};
                                  return ReadValue(reader, scratch);
                              }});
        return *this;
    }

    // A member kept in another form than the one it is authored in: the value is read as
    // `Authored` and stored as convert(std::move(authored)); a value in error stores nothing.
    //     .FieldAs<std::vector<Keyframe>>("curve", &T::curve_, [](std::vector<Keyframe> keys) {
    //         return AnimationCurve(std::move(keys)); })
    template <class Authored, class C, class M, class Convert>
        requires std::is_base_of_v<C, T> && std::is_invocable_r_v<M, const Convert&, Authored&&>
    FieldBuilder& FieldAs(std::string name, M C::*member, Convert convert) {
        if (!table_) return *this;
        table_->Add(FieldInfo{std::move(name), [member, convert](ValueReader& reader, void* owner) {
                                  Authored authored{};
                                  if (!ReadValue(reader, authored)) return false;
                                  if (owner) static_cast<T*>(owner)->*member = convert(std::move(authored));
                                  return true;
                              }});
        return *this;
    }

private:
    FieldTable* table_;
};

// A component class that templates can name in "type".
struct ComponentType {
    ComponentType(std::string typeName, std::type_index typeIndex) : name(typeName), type(typeIndex), fields(std::move(typeName)) {}

    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)() = nullptr;
    // The component as its registered class, the form the field readers expect.
    void* (*fieldOwner)(Component&) = nullptr;
    // Whether a component is of this class (or derives from it).
    bool (*isInstance)(const Component&) = nullptr;
    FieldTable fields;

    // An unattached instance, made on first use, so that loading can ask whether this class
    // implements an interface a reference field wants.
    const Component& Probe() const;

private:
    mutable std::unique_ptr<Component> probe_;
};

// A plain struct authored as a JSON object inside a field.
struct StructType {
    StructType(std::string typeName, std::type_index typeIndex) : name(typeName), type(typeIndex), fields(std::move(typeName)) {}

    std::string name;
    std::type_index type;
    FieldTable fields;
};

// An enum authored as one of its names or as the integer of one of its values.
struct EnumType {
    std::type_index type = typeid(void);
    std::string name;  // for messages
    std::vector<std::pair<std::string, int64_t>> values;
};

// Component types, structs and enums that content may name, each with its authored fields,
// registered once at start-up. One table drives loading, validation and error messages.
//
// Authored fields are usually private, so a class describes them itself in a static member
// function that registration calls, which makes taking the member pointers legal:
//
//     class NumericalGateBehavior : public GateBehavior {
//     public:
//         static void Describe(FieldBuilder<NumericalGateBehavior>& fields) {
//             GateBehavior::DescribeBase(fields);   // optional: inherited fields
//             fields.Field("gateCollider", &NumericalGateBehavior::gateCollider_)
//                   .Field("valueText", &NumericalGateBehavior::valueText_);
//         }
//     private:
//         Ref<BoxCollider> gateCollider_;
//         Ref<Text> valueText_;
//     };
//     registry.Register<NumericalGateBehavior>("NumericalGateBehavior");  // calls Describe
//
// Describe must be public: a private one is not seen (even by a friend) and the class would
// load with no fields. A base that shares its fields writes a template
// `template <class B> static void DescribeBase(B& fields)`. Fields can also be added to the
// returned builder directly. Structs work the same way through RegisterStruct.
class ComponentRegistry {
public:
    ComponentRegistry();
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers component class T under `name` and calls T::Describe(builder) if T has one.
    // A name or class registered twice logs an error; the first registration stays.
    template <class T>
    FieldBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "registered components derive from Component");
        static_assert(std::is_default_constructible_v<T>, "templates create components without arguments");
        ComponentType* type = AddComponentType(std::move(name), typeid(T));
        if (!type) return FieldBuilder<T>(nullptr);
        type->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        type->fieldOwner = [](Component& c) -> void* { return static_cast<T*>(&c); };
        type->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        FieldBuilder<T> builder(&type->fields);
        if constexpr (requires(FieldBuilder<T>& b) { T::Describe(b); }) T::Describe(builder);
        return builder;
    }

    // Registers a plain struct (default constructible) and calls S::Describe(builder) if it has one.
    template <class S>
    FieldBuilder<S> RegisterStruct(std::string name) {
        static_assert(std::is_default_constructible_v<S>, "authored structs are created without arguments");
        StructType* type = AddStructType(std::move(name), typeid(S));
        if (!type) return FieldBuilder<S>(nullptr);
        FieldBuilder<S> builder(&type->fields);
        if constexpr (requires(FieldBuilder<S>& b) { S::Describe(b); }) S::Describe(builder);
        return builder;
    }

    // registry.RegisterEnum(kModeNames), with the enum's name table (EnumNames.h). Folders that
    // share an enum may each register it: the same names again change nothing; other names for
    // a registered enum log an error and the first names stay.
    template <class E, size_t N>
    void RegisterEnum(const std::pair<std::string_view, E> (&names)[N]) {
        static_assert(std::is_enum_v<E>, "RegisterEnum takes an enum");
        EnumType type;
        type.type = typeid(E);
        type.values.reserve(N);
        for (const auto& [valueName, value] : names) {
            type.values.emplace_back(std::string(valueName), static_cast<int64_t>(value));
        }
        AddEnumType(std::move(type));
    }

    // Names content may give an object's "layer" by instead of its number. The engine knows
    // layers only as numbers 0..31; the game names its own: registry.NameLayers(kLayerNames).
    template <class E, size_t N>
    void NameLayers(const std::pair<std::string_view, E> (&names)[N]) {
        for (const auto& [name, layer] : names) NameLayer(name, static_cast<int>(layer));
    }
    // Logs an error for a layer outside 0..31 or a name given twice.
    void NameLayer(std::string_view name, int layer);
    // The number of a named layer, or -1.
    int FindLayer(std::string_view name) const;
    const std::vector<std::pair<std::string, int>>& LayerNames() const { return layerNames_; }

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const StructType* FindStruct(std::type_index type) const;
    const EnumType* FindEnum(std::type_index type) const;
    // The registered name of a class, struct or enum; otherwise its C++ name without "Lumora::".
    std::string DisplayName(std::type_index type) const;

private:
    ComponentType* AddComponentType(std::string name, std::type_index type);
    StructType* AddStructType(std::string name, std::type_index type);
    void AddEnumType(EnumType type);

    // unique_ptr: builders and loaded templates keep pointers to the entries.
    std::vector<std::unique_ptr<ComponentType>> components_;
    std::vector<std::unique_ptr<StructType>> structs_;
    std::vector<std::unique_ptr<EnumType>> enums_;
    std::vector<std::pair<std::string, int>> layerNames_;
};

}  // namespace Lumora
