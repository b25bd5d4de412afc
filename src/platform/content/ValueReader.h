#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Lumora {

class Component;
class GameObject;

// What a reference field asks for: an object, or a component of some class or interface.
struct ReferenceQuery {
    bool wantsComponent = false;
    std::type_index type = typeid(void);                  // the field's target type, for messages
    bool (*accepts)(const Component&) = nullptr;          // is the component usable by the field
};

// One authored value, seen by the field tables. The content loader implements it twice: once
// to check a template while it loads (nothing is written anywhere that lasts) and once to
// write an instance's fields. Every Read reports its own error, naming the file and the value's
// place in it, and returns false; the caller only passes the result on.
class ValueReader {
public:
    virtual ~ValueReader() = default;

    virtual bool ReadBool(bool& out) = 0;
    virtual bool ReadInteger(int64_t& out, int64_t min, int64_t max, const char* typeName) = 0;
    virtual bool ReadNumber(double& out, const char* typeName) = 0;
    virtual bool ReadString(std::string& out) = 0;
    // A fixed-size array of numbers (vectors, colours, Euler angles); `count` gets how many
    // were given, between minCount and maxCount.
    virtual bool ReadFloats(float* out, size_t minCount, size_t maxCount, size_t& count, const char* typeName) = 0;
    virtual bool ReadEnum(std::type_index type, int64_t& out) = 0;
    // A path inside the template ("Visuals/Panel", "Visuals/Panel/Value:Text", ":BoxCollider").
    // While checking, both outputs stay null; "" and null give null as well.
    virtual bool ReadReference(const ReferenceQuery& query, GameObject*& object, Component*& component) = 0;
    // A template by name; "" and null give an empty reference. An unknown name is reported and
    // kept without a target, so that later checks can tell an unknown template from none.
    virtual bool ReadTemplateRef(TemplateRef& out) = 0;
    // Calls readElement once per element with a reader positioned on it.
    virtual bool ReadList(const std::function<bool(ValueReader&)>& readElement) = 0;
    // A struct registered with ComponentRegistry::RegisterStruct; `target` is its address.
    virtual bool ReadStruct(std::type_index type, void* target) = 0;

    // Reports that the value is not what the field takes ("expected <what>, got <value>") and
    // returns false; for types that check their authored form themselves (ReadAuthored).
    virtual bool Mismatch(std::string_view expected) = 0;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
inline constexpr bool kDependentFalse = false;

// Reads one authored value into `out`. Supported: bool, integers, float, double, std::string,
// Vec2, Vec3, Color ([r,g,b] or [r,g,b,a]), Quat (Euler degrees [x,y,z]), registered enums,
// Ref<GameObject>, Ref<T> of a component class or interface, TemplateRef, std::vector of any
// of these, structs registered with RegisterStruct, and types with an authored form of their
// own: those declare, beside the type (a hidden friend, so that every use sees it),
//     friend bool ReadAuthored(ValueReader& reader, T& out);
// which reads through the reader's calls and reports through them (or Mismatch).
//
// A value in error leaves `out` as it was, except a list: once its elements are read it keeps
// all of them, each in error as far as it was read, so that the elements after one mistake
// keep their indices. (Templates and whole records in error are dropped by their loaders;
// this matters to the readers that keep the rest of a file.)
template <class V>
bool ReadValue(ValueReader& reader, V& out) {
    if constexpr (requires { ReadAuthored(reader, out); }) {
        return ReadAuthored(reader, out);
    } else if constexpr (std::is_same_v<V, bool>) {
        return reader.ReadBool(out);
    } else if constexpr (std::is_integral_v<V>) {
        int64_t value = 0;
        constexpr int64_t kMin = static_cast<int64_t>(std::numeric_limits<V>::min());
        constexpr int64_t kMax = sizeof(V) < 8 || std::is_signed_v<V> ? static_cast<int64_t>(std::numeric_limits<V>::max())
                                                                      : std::numeric_limits<int64_t>::max();
        const char* name = std::is_same_v<V, int32_t> ? "int32" : std::is_same_v<V, int64_t> ? "int64" : "integer";
        if (!reader.ReadInteger(value, kMin, kMax, name)) return false;
        out = static_cast<V>(value);
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        double value = 0.0;
        if (!reader.ReadNumber(value, std::is_same_v<V, float> ? "float" : "double")) return false;
        out = static_cast<V>(value);
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return reader.ReadString(out);
    } else if constexpr (std::is_same_v<V, Vec2>) {
        float v[2] = {};
        size_t count = 0;
        if (!reader.ReadFloats(v, 2, 2, count, "Vec2 [x, y]")) return false;
        out = {v[0], v[1]};
        return true;
    } else if constexpr (std::is_same_v<V, Vec3>) {
        float v[3] = {};
        size_t count = 0;
        if (!reader.ReadFloats(v, 3, 3, count, "Vec3 [x, y, z]")) return false;
        out = {v[0], v[1], v[2]};
        return true;
    } else if constexpr (std::is_same_v<V, Color>) {
        float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        size_t count = 0;
        if (!reader.ReadFloats(v, 3, 4, count, "Color [r, g, b] or [r, g, b, a]")) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    } else if constexpr (std::is_same_v<V, Quat>) {
        float v[3] = {};
        size_t count = 0;
        if (!reader.ReadFloats(v, 3, 3, count, "rotation in Euler degrees [x, y, z]")) return false;
        out = Quat::FromEuler({v[0], v[1], v[2]});
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        int64_t value = 0;
        if (!reader.ReadEnum(typeid(V), value)) return false;
        out = static_cast<V>(value);
        return true;
    } else if constexpr (std::is_same_v<V, Ref<GameObject>>) {
        GameObject* object = nullptr;
        Component* component = nullptr;
        if (!reader.ReadReference(ReferenceQuery{}, object, component)) return false;
        out = Ref<GameObject>(object);
        return true;
    } else if constexpr (IsRef<V>::value) {
        using Target = typename IsRef<V>::Target;
        ReferenceQuery query;
        query.wantsComponent = true;
        query.type = typeid(Target);
        query.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
        GameObject* object = nullptr;
        Component* component = nullptr;
        if (!reader.ReadReference(query, object, component)) return false;
        out = V(component ? dynamic_cast<Target*>(component) : nullptr);
        return true;
    } else if constexpr (std::is_same_v<V, TemplateRef>) {
        return reader.ReadTemplateRef(out);
    } else if constexpr (IsVector<V>::value) {
        using Element = typename V::value_type;
        V list;
        bool listed = false;
        bool ok = reader.ReadList([&list, &listed](ValueReader& element) {
            listed = true;
            Element value{};
            bool elementOk = ReadValue(element, value);
            list.push_back(std::move(value));
            return elementOk;
        });
        if (ok || listed) out = std::move(list);
        return ok;
    } else if constexpr (std::is_class_v<V> && std::is_default_constructible_v<V>) {
        return reader.ReadStruct(typeid(V), &out);
    } else {
        static_assert(kDependentFalse<V>, "this field type cannot be authored");
        return false;
    }
}

}  // namespace Lumora
