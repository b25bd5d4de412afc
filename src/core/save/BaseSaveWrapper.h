#pragma once

#include <filesystem>
#include <memory>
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
    // Keeps a file that could not be read under another name (replacing an older one there),
    // so that the next write does not destroy it.
    virtual bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
                           std::string* error) = 0;
    virtual bool UseThreads() const = 0;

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
    // Larger files are refused unread: no real save comes near it.
    static constexpr uintmax_t kMaxFileBytes = 16u << 20;

    SaveFileRead Load(const std::filesystem::path& file) override;
    bool Save(std::string_view bytes, const std::filesystem::path& file, std::string* error) override;
    bool Delete(const std::filesystem::path& file) override;
    bool MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string* error) override;
    bool UseThreads() const override { return true; }
};

}  // namespace Lumora
