/*
 * Registers the shared value structs under the names authored content uses, each matching its C++
 * type or alias.
 */
#include "core/types/RegisterCoreTypes.h"

#include "core/types/Duo.h"
#include "core/types/FloatToggle.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterCoreTypes(ComponentRegistry& registry) {
    registry.RegisterStruct<FloatToggle>("FloatToggle");
    registry.RegisterStruct<DuoInt>("DuoInt");
    registry.RegisterStruct<DuoFloat>("DuoFloat");
}

}  // namespace Lumora
