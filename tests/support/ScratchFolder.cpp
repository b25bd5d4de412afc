/*
 * Makes a uniquely named temp folder and removes it at the end; an empty path_ means that none was
 * made, and cleaning up then does nothing.
 */
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace Lumora::Testing {

ScratchFolder::ScratchFolder(std::string_view name) {
    // Test names of parameterised tests hold '/', which would make the pattern a path.
    std::string safe(name);
    for (char& c : safe) {
        if (c == '/' || c == '\\') c = '_';
    }
    std::string pattern = (std::filesystem::temp_directory_path() / ("lumora-" + safe + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real path only after it
    // succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a scratch folder " << pattern << ": " << std::strerror(errno);
        return;
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty() || keep_) return;
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void ScratchFolder::Clear() const {
    if (path_.empty()) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

}  // namespace Lumora::Testing
