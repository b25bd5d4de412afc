#pragma once

#include "core/save/SaveFileLimits.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

struct SaveFileRead {
    enum class Status { Loaded, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;  // Loaded
    std::string error;  // Failed
};

// Where the encoded save file lives. The controller encodes and decodes; a wrapper only moves
// bytes, so that a background write never shares data with the main thread.
class BaseSaveWrapper {
public:
    virtual ~BaseSaveWrapper() = default;

    virtual SaveFileRead Load(const std::filesystem::path& file) = 0;
    // Replaces the whole file. Runs on the writer thread when UseThreads() allows it, never two
    // at a time; it may touch nothing but its arguments and the file.
    virtual bool Save(std::string_view bytes, const std::filesystem::path& file, std::string* error) = 0;
    virtual bool Delete(const std::filesystem::path& file) = 0;
    // Keeps a file under the first free one of `name`, `name.2`, `name.3`... beside it, never
    // replacing a file kept before, so that the next write cannot destroy it; with keepOriginal
    // it stays under its own name too. Returns where it went; nothing (with *error) on failure.
    virtual std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view name,
                                                           bool keepOriginal, std::string* error) = 0;
    virtual bool UseThreads() const = 0;
    // Deletes what interrupted writes left in `folder` (temporary files of processes that no longer
    // run); returns how many. The live files are never touched.
    virtual size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::string* error) = 0;

    // The wrapper the current engine's save system uses; a DefaultSaveWrapper unless one was
    // set. The engine's thread only.
    static std::shared_ptr<BaseSaveWrapper> ActiveWrapper();
    // nullptr restores the default one.
    static void SetActiveWrapper(std::shared_ptr<BaseSaveWrapper> wrapper);
};

// Plain files through the storage layer; writes go through a temporary file and a rename, so
// a crash mid-write leaves the old file intact.
class DefaultSaveWrapper : public BaseSaveWrapper {
public:
    // Larger files are refused unread; the writer refuses to write them (SaveFileCodec).
    static constexpr uintmax_t kMaxFileBytes = kMaxSaveFileBytes;

    SaveFileRead Load(const std::filesystem::path& file) override;
    bool Save(std::string_view bytes, const std::filesystem::path& file, std::string* error) override;
    bool Delete(const std::filesystem::path& file) override;
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view name,
                                                   bool keepOriginal, std::string* error) override;
    bool UseThreads() const override { return true; }
    size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::string* error) override;
};

}  // namespace Lumora
