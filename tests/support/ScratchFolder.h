#pragma once

#include <filesystem>
#include <string_view>

namespace Lumora::Testing {

// A fresh, empty folder under the system temp folder that no other process and no other
// ScratchFolder can be given (mkdtemp), removed with everything in it when this ends. Runs of the
// suite overlap on one machine (the Release and the sanitizer suites, other checkouts), so a
// fixed name would let one run delete or rewrite another's files. The name only helps a reader
// of the temp folder find whose folder it is.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view name = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    operator const std::filesystem::path&() const { return path_; }

    // Empties the folder and keeps it, at the same path.
    void Clear() const;
    // Leaves the folder and its files in place when this ends, to be looked at.
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace Lumora::Testing
