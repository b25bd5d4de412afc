/*
 * Gives platform wrappers shared logging and error handling. Try turns a returned error or a
 * thrown exception into one optional string, logs it if present and answers with a bool.
 */
#include "core/haptics/BaseHapticWrapper.h"

#include "core/haptics/Haptic.h"
#include "platform/log/Log.h"

#include <exception>
#include <string>

namespace Lumora {

void BaseHapticWrapper::Log(std::string_view message) {
    // Lumora::Log is qualified because plain Log names this member function here.
    if (Haptic::VerboseLogging()) Lumora::Log::Info("[Haptic]: " + std::string(message));
}

bool BaseHapticWrapper::Try(const std::function<HapticError()>& action, std::string_view errorMessage) {
    HapticError error;
    try {
        error = action();
    } catch (const std::exception& exception) {
        error = exception.what();
    } catch (...) {
        error = "unknown exception";
    }
    if (!error) return true;
    Lumora::Log::Error("[Haptic]: " + std::string(errorMessage));
    Lumora::Log::Error(*error);
    return false;
}

}  // namespace Lumora
