#pragma once

#include "core/ads/AdProvider.h"
#include "core/ads/AdsSettings.h"
#include "core/ads/AdvertisementCallback.h"
#include "core/tween/TweenCase.h"

#include <functional>
#include <string>

namespace Lumora {

// One ad network behind the ads manager. The manager initialises it once (InitAsync), asks it to
// load and show ads, and hears back through AdsManager::OnProvider... and Execute...Callback.
// Operations may answer later than the call (networks do); they must answer on the main thread.
class AdProviderHandler {
public:
    static constexpr int RETRY_ATTEMPT_DEFAULT_VALUE = 1;
    static constexpr int MAX_RETRY_ATTEMPTS = 5;

    using InitCallback = std::function<void(bool initialized)>;

    explicit AdProviderHandler(AdProvider providerType) : providerType_(providerType) {}
    virtual ~AdProviderHandler();
    AdProviderHandler(const AdProviderHandler&) = delete;
    AdProviderHandler& operator=(const AdProviderHandler&) = delete;

    // Starts the network; `done` hears whether it came up (once, maybe later).
    virtual void InitProviderAsync(InitCallback done) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial(AdvertisementCallback callback) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo(AdvertisementCallback callback) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;

    // Keeps a copy of the settings (and of their ads settings) for the provider's use.
    void LinkSettings(const MonetizationSettings& monetizationSettings);
    // Initialises the provider once: `done(true)` at once when it already is; otherwise after
    // InitProviderAsync, reporting OnProviderInitialized on success.
    void InitAsync(InitCallback done);
    // A failed load: logs it (verbose), counts the attempt and tries again after 2^attempt
    // seconds of real time (4, 8, 16, 32 s), up to MAX_RETRY_ATTEMPTS; then gives up with an error.
    void HandleAdLoadFailure(AdType adType, const std::string& errorMessage, int& retryAttempt,
                             std::function<void()> retryAction);

    AdProvider ProviderType() const { return providerType_; }
    bool IsInitialized() const { return isInitialized_; }

protected:
    const MonetizationSettings& GetMonetizationSettings() const { return monetizationSettings_; }
    const AdsSettings& GetAdsSettings() const { return monetizationSettings_.adsSettings; }

    int interstitialRetryAttempt_ = RETRY_ATTEMPT_DEFAULT_VALUE;
    int rewardedRetryAttempt_ = RETRY_ATTEMPT_DEFAULT_VALUE;

private:
    AdProvider providerType_;
    MonetizationSettings monetizationSettings_;
    bool isInitialized_ = false;
    TweenCase retryCases_[3];  // the pending retry of each ad type
};

}  // namespace Lumora
