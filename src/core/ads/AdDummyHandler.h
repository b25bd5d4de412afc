#pragma once

#include "core/ads/AdProviderHandler.h"

namespace Lumora {

// The provider that stands in where no ad network is linked: it comes up at once and never has
// an ad, so every reward video ends without a reward and no banner or interstitial ever shows.
class AdDummyHandler final : public AdProviderHandler {
public:
    AdDummyHandler() : AdProviderHandler(AdProvider::Dummy) {}

    void InitProviderAsync(InitCallback done) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void RequestInterstitial() override {}
    void ShowInterstitial(AdvertisementCallback /*callback*/) override {}
    bool IsInterstitialLoaded() const override { return isInterstitialLoaded_; }
    void RequestRewardedVideo() override {}
    void ShowRewardedVideo(AdvertisementCallback /*callback*/) override {}
    bool IsRewardedVideoLoaded() const override { return isRewardVideoLoaded_; }

private:
    bool isInterstitialLoaded_ = false;
    bool isRewardVideoLoaded_ = false;
};

}  // namespace Lumora
