#pragma once

#include "platform/host/IUrlOpener.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace Lumora {

// The desktop's opener: starts `xdg-open` (found on the PATH) with the link as its one argument,
// never through a shell, so nothing in the link is read as a command. It refuses anything
// IsWebUrl does not allow, whoever calls it. The opener's process is not waited for; finished
// ones are collected at the next Open and when this object goes.
class DesktopUrlOpener final : public IUrlOpener {
public:
    // `program` is the opener to start (a test starts a recorder of its own).
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool Open(const std::string& url) override;

    // Blocks until every started opener has ended (tests).
    void WaitForOpeners();

private:
    void CollectFinished();

    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace Lumora
