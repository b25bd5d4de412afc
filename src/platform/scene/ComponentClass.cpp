#include "platform/scene/ComponentClass.h"

#include "platform/scene/Component.h"

namespace Lumora {

int32_t ComponentClass::Learn(TypeId type, Component& component, CastFn cast) {
    void* found = cast(component);
    const int32_t offset =
        found ? static_cast<int32_t>(reinterpret_cast<char*>(found) - reinterpret_cast<char*>(&component)) : kNone;
    // Under construction or destruction an instance answers as one of its bases: answer it, but
    // do not let that stand for the whole class.
    if (typeid(component) != type_) return offset;
    if (type >= offsets_.size()) offsets_.resize(type + 1, kUnknown);
    offsets_[type] = offset;
    return offset;
}

}  // namespace Lumora
