/*
 * Demangles a runtime type name and strips its scope, for naming objects.
 */
#include "publisher/MyHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Lumora {

std::string MyHelper::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go back through free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    // When demangling fails, the raw mangled name is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace Lumora
