/*
 * Holds the shared part of an ad provider: one-time start-up and delayed retries of failed loads.
 * InitAsync wraps the subclass's InitProviderAsync, records success and tells the ads manager
 * before the caller hears the answer. HandleAdLoadFailure keeps one pending tween call per ad
 * type, and the destructor cancels those still waiting.
 */
#include "core/ads/AdProviderHandler.h"

#include "core/ads/AdsManager.h"
#include "core/ads/Monetization.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/log/Log.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

namespace Lumora {

AdProviderHandler::~AdProviderHandler() { TweenExtensions::KillActive(std::span<const TweenCase>(retryCases_)); }

void AdProviderHandler::LinkSettings(const MonetizationSettings& monetizationSettings) {
    monetizationSettings_ = monetizationSettings;
}

void AdProviderHandler::InitAsync(InitCallback done) {
    if (isInitialized_) {
        if (done) done(true);
        return;
    }
    // The provider outlives every answer it gives: the manager keeps it for the engine's life.
    InitProviderAsync([this, done = std::move(done)](bool initialized) {
        if (initialized) {
            // Set before the report, so listeners that ask the manager already see this provider
            // as initialised.
            isInitialized_ = true;
            AdsManager::OnProviderInitialized(providerType_);
            if (Monetization::VerboseLogging()) Log::Info("[AdsManager]: " + AdProviderName(providerType_) + " is initialized!");
        }
        if (done) done(initialized);
    });
}

void AdProviderHandler::HandleAdLoadFailure(AdType adType, const std::string& errorMessage, int& retryAttempt,
                                            std::function<void()> retryAction) {
    if (Monetization::VerboseLogging()) {
        Log::Error("[AdsManager]: " + AdTypeName(adType) + " failed to load with error: " + errorMessage);
    }
    // The counter belongs to the caller and is not reset here. Starting at 1, the first failure
    // makes it 2 and the fifth makes it 6, which is past the limit and ends the retries.
    ++retryAttempt;
    if (retryAttempt > MAX_RETRY_ATTEMPTS) {
        Log::Error("[AdsManager]: " + AdTypeName(adType) + " failed after " + std::to_string(MAX_RETRY_ATTEMPTS) +
                   " retries.");
        return;
    }
    const float delay = std::ldexp(1.0f, retryAttempt);
    const auto slot = static_cast<size_t>(adType);
    if (slot >= std::size(retryCases_)) return;
    // A newer failure of the same type replaces its waiting retry, so the two never run side by
    // side.
    TweenExtensions::KillActive(retryCases_[slot]);
    retryCases_[slot] = Tween::DelayedCall(delay, std::move(retryAction), /*unscaledTime=*/true);
}

}  // namespace Lumora
