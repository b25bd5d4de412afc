/*
 * Starts an external program with a link as its argument and keeps the process ids of the children
 * not yet reaped. Open reaps finished children first, then checks the link, then spawns and
 * records the new pid. CollectFinished polls without blocking, while WaitForOpeners blocks and
 * then empties the list.
 */
#include "platform/host/DesktopUrlOpener.h"

#include "platform/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace Lumora {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() { CollectFinished(); }

bool DesktopUrlOpener::Open(const std::string& url) {
    CollectFinished();
    if (!IsWebUrl(url)) {
        Log::Error("[Url]: The desktop opener refuses a link that is not http or https");
        return false;
    }
    // argv is the program's name and the link: one argument, whatever characters it holds.
    std::string name = program_;
    std::string link = url;
    char* argv[] = {name.data(), link.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of reporting it through errno, so strerror
    // takes that value.
    const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("[Url]: \"" + program_ + "\" could not be started to open a web page: " + std::strerror(error));
        return false;
    }
    running_.push_back(pid);
    return true;
}

void DesktopUrlOpener::WaitForOpeners() {
    for (pid_t pid : running_) {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; any other error ends the loop for
        // this pid.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    running_.clear();
}

void DesktopUrlOpener::CollectFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG a child that is still running gives 0, so its pid stays listed for a later
        // pass.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // Ended, or not ours to wait for any more.
        return done == pid || (done < 0 && errno != EINTR);
    });
}

}  // namespace Lumora
