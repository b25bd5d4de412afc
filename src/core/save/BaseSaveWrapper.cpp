/*
 * Moves encoded save bytes between memory and disk, and keeps the wrapper that does so in a
 * per-engine service. Load sorts its result into Loaded, Missing or Failed, so a caller can tell
 * an absent file from an unreadable one. The remaining file methods mostly pass their arguments to
 * the storage layer.
 */
#include "core/save/BaseSaveWrapper.h"

#include "platform/engine/Engine.h"
#include "platform/storage/FileIO.h"

#include <system_error>

namespace Lumora {
namespace {

// The wrapper of one engine's save system.
struct ActiveSaveWrapper {
    std::shared_ptr<BaseSaveWrapper> wrapper;
};

}  // namespace

std::shared_ptr<BaseSaveWrapper> BaseSaveWrapper::ActiveWrapper() {
    std::shared_ptr<BaseSaveWrapper>& active = Engine::CurrentService<ActiveSaveWrapper>().wrapper;
    // Also rebuilds the default after SetActiveWrapper(nullptr); active is a reference, so the new
    // wrapper is stored in the service.
    if (!active) active = std::make_shared<DefaultSaveWrapper>();
    return active;
}

void BaseSaveWrapper::SetActiveWrapper(std::shared_ptr<BaseSaveWrapper> wrapper) {
    Engine::CurrentService<ActiveSaveWrapper>().wrapper = std::move(wrapper);
}

SaveFileRead DefaultSaveWrapper::Load(const std::filesystem::path& file) {
    SaveFileRead read;
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    // Tested before ec, because status can set ec for an absent file too, and that must not count
    // as a failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        read.status = SaveFileRead::Status::Missing;
        return read;
    }
    // Set ahead of the checks so that each early return below reports Failed.
    read.status = SaveFileRead::Status::Failed;
    const std::string quoted = '"' + file.string() + '"';
    if (ec) {
        read.error = "cannot inspect " + quoted + ": " + ec.message();
        return read;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        read.error = quoted + " is not a regular file";
        return read;
    }
    uintmax_t size = std::filesystem::file_size(file, ec);
    // If the size query itself fails, the read below decides the outcome.
    if (!ec && size > kMaxFileBytes) {
        read.error = "the file is too large (" + std::to_string(size) + " bytes)";
        return read;
    }
    std::optional<std::string> bytes = ReadWholeFile(file, &read.error);
    if (!bytes) return read;
    read.status = SaveFileRead::Status::Loaded;
    read.bytes = std::move(*bytes);
    return read;
}

bool DefaultSaveWrapper::Save(std::string_view bytes, const std::filesystem::path& file, std::string* error) {
    return WriteFileAtomically(file, bytes, error);
}

bool DefaultSaveWrapper::Delete(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // remove sets no error for a file that does not exist, so deleting an absent file succeeds.
    return !ec;
}

std::optional<std::filesystem::path> DefaultSaveWrapper::KeepAside(const std::filesystem::path& file, std::string_view name,
                                                                   bool keepOriginal, std::string* error) {
    return KeepUnderFreeName(file, name, keepOriginal, error);
}

size_t DefaultSaveWrapper::RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::string* error) {
    // The qualifier picks the storage function; unqualified, the name would find this method and
    // recurse.
    return Lumora::RemoveStaleTemporaryFiles(folder, error);
}

}  // namespace Lumora
