#pragma once

#include "platform/host/IUrlOpener.h"

#include <vector>

namespace Lumora {

// Opens nothing and keeps every link it was given, in order: the headless back end (the
// simulator, tests) and the stand-in until a platform has an opener of its own.
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace Lumora
