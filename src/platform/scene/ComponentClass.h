#pragma once

#include "platform/scene/TypeId.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Lumora {

class Component;

// What a world knows of one concrete component class: where, inside an instance, each class or
// interface it was asked for lives. The first lookup of a type asks dynamic_cast; later ones read
// the table, since every subobject sits at the same offset in every instance of one most-derived
// class. Each world keeps its own (see World), so engines on other threads never share one.
class ComponentClass {
public:
    using CastFn = void* (*)(Component&);

    explicit ComponentClass(const std::type_info& type) : type_(type) {}
    ComponentClass(const ComponentClass&) = delete;
    ComponentClass& operator=(const ComponentClass&) = delete;

    const std::type_info& Type() const { return type_; }

    // `component` (an instance of this class) as the type numbered `type`, or null when it is
    // not one; `cast` does it the slow way the first time.
    void* Find(TypeId type, Component& component, CastFn cast) {
        int32_t offset = type < offsets_.size() ? offsets_[type] : kUnknown;
        if (offset == kUnknown) offset = Learn(type, component, cast);
        return offset == kNone ? nullptr : reinterpret_cast<char*>(&component) + offset;
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNone = INT32_MIN + 1;

    int32_t Learn(TypeId type, Component& component, CastFn cast);

    const std::type_info& type_;
    std::vector<int32_t> offsets_;  // by TypeId: byte offset from the Component base, kNone or kUnknown
};

}  // namespace Lumora
