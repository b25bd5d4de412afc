/*
 * Writes, reads and sets aside whole files. A write goes to a temporary file whose name carries
 * the process id; that id later lets RemoveStaleTemporaryFiles tell leftovers from writes that may
 * still be in progress. Moving aside relies on hard links, which fail on a taken name, and falls
 * back to a copy or rename where links are not available. Failures come back as return values,
 * with a text in the optional error string.
 */
#include "platform/storage/FileIO.h"

#include "platform/storage/DataFolderSync.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Lumora {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Reads errno, so it has to run before any cleanup call that could change it.
std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " \"" + path.string() + "\": " + std::strerror(errno);
}

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr size_t kTemporarySuffixDigits = 16;

// A name no other writer uses: the process, then bits of the clock and of the thread. Creating
// it exclusively makes a clash (most unlikely) a retry, not a shared file.
std::filesystem::path TemporaryName(const std::filesystem::path& path, unsigned attempt) {
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
    // The attempt number goes into the mix, so a retry gets another name even if the clock has not
    // moved. For "save.json" in process 4321 the result is "save.json.tmp4321-" and 16 hex digits,
    // zero-padded.
    const uint64_t mixed = (ticks * 0x9E3779B97F4A7C15ull) ^ (thread + 0x632BE59BD9B4E019ull * (attempt + 1));
    char suffix[kTemporarySuffixDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(mixed));
    std::filesystem::path temp = path;
    temp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + suffix;
    return temp;
}

bool IsProcessRunning(long pid) {
    // No process has an id past what pid_t holds (and 0 or less would name process groups).
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // EPERM: it runs, as another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

// In "a.json.tmp4321-1f" the last mark is at 6 and the rest is "4321-1f" with its dash at 4, so
// the process is 4321 and the suffix "1f". The last mark counts because the file's own name may
// contain ".tmp" too. *pid is written only once the whole name has matched.
bool IsTemporaryFileName(std::string_view name, long* pid) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10) return false;
    long parsed = 0;
    for (char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') return false;
        parsed = parsed * 10 + (c - '0');
    }
    // Earlier builds counted writes in decimal: their leftovers match too.
    std::string_view suffix = rest.substr(dash + 1);
    if (suffix.empty() || suffix.size() > kTemporarySuffixDigits) return false;
    for (char c : suffix) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    if (pid) *pid = parsed;
    return true;
}

size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::string* error) {
    namespace fs = std::filesystem;
    size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        long pid = 0;
        if (!IsTemporaryFileName(it->path().filename().string(), &pid)) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        // An id that a new process has taken over counts as running, so such a leftover stays
        // until a later call finds the id free.
        if (pid == ::getpid() || IsProcessRunning(pid)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
        } else if (removeError && error) {
            *error = "cannot delete \"" + it->path().string() + "\": " + removeError.message();
        }
    }
    if (ec && ec != std::errc::no_such_file_or_directory && error) {
        *error = "cannot list \"" + folder.string() + "\": " + ec.message();
    }
    return removed;
}

bool MoveAsideWithoutReplacing(const std::filesystem::path& file, const std::filesystem::path& aside, bool keepOriginal,
                               std::string* error, bool* exists) {
    if (exists) *exists = false;
    // A link never replaces what is there; the rename of the fallback could, so it looks first.
    if (::link(file.c_str(), aside.c_str()) == 0) {
        // The bytes now have both names; dropping the first completes the move. If that fails, the
        // new name is taken away again, so the file is left as it was.
        if (!keepOriginal && ::unlink(file.c_str()) != 0) {
            SetError(error, ErrnoText("cannot remove", file));
            ::unlink(aside.c_str());
            return false;
        }
        return true;
    }
    if (errno == EEXIST) {
        if (exists) *exists = true;
        SetError(error, "\"" + aside.string() + "\" already exists");
        return false;
    }
    // These codes say that a link cannot be made here, for example because the file system has
    // none or the file has too many; they lead to the fallback below. Any other failure ends the
    // call.
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK &&
        errno != ENOSYS) {
        SetError(error, ErrnoText("cannot link", aside));
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(aside, ec) || ec) {
        if (exists && !ec) *exists = true;
        SetError(error, ec ? ec.message() : "\"" + aside.string() + "\" already exists");
        return false;
    }
    if (keepOriginal) {
        // With copy_options::none the copy fails if the name was taken since the check.
        std::filesystem::copy_file(file, aside, std::filesystem::copy_options::none, ec);
    } else {
        std::filesystem::rename(file, aside, ec);
    }
    if (ec) SetError(error, ec.message());
    return !ec;
}

std::optional<std::filesystem::path> KeepUnderFreeName(const std::filesystem::path& file, std::string_view name,
                                                       bool keepOriginal, std::string* error) {
    // Enough for any number of kept files a person would look through; past it something is
    // wrong, and the file stays where it is.
    constexpr int kMaxNames = 100000;
    // With "a.bad" and "a.bad.2" taken, the third round tries "a.bad.3". A name lost between the
    // check and the move leaves text in *error even if a later one succeeds, so only the returned
    // path tells success.
    for (int number = 1; number <= kMaxNames; ++number) {
        std::filesystem::path aside = file.parent_path() / std::string(name);
        if (number > 1) aside += "." + std::to_string(number);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec) continue;
        bool exists = false;
        if (MoveAsideWithoutReplacing(file, aside, keepOriginal, error, &exists)) return aside;
        if (!exists) return std::nullopt;  // taken meanwhile: the next name
    }
    SetError(error, "every name from \"" + std::string(name) + "\" to \"" + std::string(name) + "." +
                        std::to_string(kMaxNames) + "\" is taken");
    return std::nullopt;
}

namespace {

// Creates a fresh temporary file for `path`; -1 (with *error) when it cannot.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp, std::string* error) {
    constexpr unsigned kAttempts = 8;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        temp = TemporaryName(path, attempt);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a taken name is worth another try; a missing folder or a lack of rights would fail
        // the same way again.
        if (errno != EEXIST) break;
    }
    SetError(error, ErrnoText("cannot create", temp));
    return -1;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    std::filesystem::path temp;
    int fd = CreateTemporary(path, temp, error);
    if (fd < 0) return false;
    const char* data = bytes.data();
    size_t left = bytes.size();
    // write may take fewer bytes than asked: of 10000 it may take 4096, and the next round offers
    // the other 5904. With no bytes the loop is skipped and the target becomes an empty file.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            SetError(error, ErrnoText("cannot write", temp));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data must be on disk before the rename makes it the file, or a power cut could leave
    // an empty file under the real name.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        SetError(error, ErrnoText("cannot flush", temp));
        ::unlink(temp.c_str());
        return false;
    }
    // Both names are in one folder, so the rename can swap the file in a single step: a reader
    // opens either the old content or the new.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, ErrnoText("cannot replace", path));
        ::unlink(temp.c_str());
        return false;
    }
    RequestDataFolderSync();
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        SetError(error, ErrnoText("cannot open", path));
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
    // fread returns 0 both at the end and on an error, so only ferror tells a complete file from a
    // cut one. An empty file gives an empty string, not nothing.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        SetError(error, ErrnoText("cannot read", path));
        return std::nullopt;
    }
    return content;
}

}  // namespace Lumora
