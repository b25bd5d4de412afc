/*
 * Keeps a copy of each failed assert under a mutex, so one thread may record while another asks
 * what was recorded.
 */
#include "AssertCapture.h"

#include <algorithm>

namespace Lumora {

AssertCapture::AssertCapture()
    : handler_([this](const AssertFailure& failure) {
          std::lock_guard lock(mutex_);
          // The record owns its strings, so it stays readable once the handler has returned.
          failures_.push_back({failure.file, failure.line, failure.condition, std::string(failure.message)});
      }) {}

std::vector<CapturedAssert> AssertCapture::Failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

size_t AssertCapture::Count() const {
    std::lock_guard lock(mutex_);
    return failures_.size();
}

bool AssertCapture::ContainsMessage(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(failures_.begin(), failures_.end(),
                       [&](const CapturedAssert& f) { return f.message.find(part) != std::string::npos; });
}

}  // namespace Lumora
