#pragma once

#include "core/ads/AdsSettings.h"
#include "core/ads/LoadingTask.h"

#include <utility>

namespace Lumora {

// The consent step. No consent SDK is linked on these platforms: it is skipped as soon as it runs.
class UMPLoadingTask final : public LoadingTask {
public:
    explicit UMPLoadingTask(MonetizationSettings settings) : settings_(std::move(settings)) {}

protected:
    void OnTaskActivated() override;

private:
    MonetizationSettings settings_;
};

// The tracking-authorisation step (an iOS prompt): skipped as soon as it runs here.
class IDFALoadingTask final : public LoadingTask {
protected:
    void OnTaskActivated() override;
};

}  // namespace Lumora
