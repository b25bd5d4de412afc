#pragma once

#include "core/ads/AdProvider.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lumora {

class ComponentRegistry;
template <class T>
class FieldBuilder;

// Where the consent form pretends the player is (debugging the consent step; not read here).
enum class DebugGeography : int32_t { Disabled = 0, EEA = 1, NotEEA = 2 };
inline constexpr std::pair<std::string_view, DebugGeography> kDebugGeographyNames[] = {
    {"Disabled", DebugGeography::Disabled}, {"EEA", DebugGeography::EEA}, {"NotEEA", DebugGeography::NotEEA}};

enum class BannerPosition : int32_t { Bottom = 0, Top = 1 };
inline constexpr std::pair<std::string_view, BannerPosition> kBannerPositionNames[] = {
    {"Bottom", BannerPosition::Bottom}, {"Top", BannerPosition::Top}};

// The dummy provider's own record (not read here).
struct AdDummyContainer {
    BannerPosition bannerPosition = BannerPosition::Bottom;

    static void Describe(FieldBuilder<AdDummyContainer>& fields);
};

// Which provider serves each ad type, and how interstitials are paced. Delays are seconds.
struct AdsSettings {
    AdProvider bannerType = AdProvider::Disable;
    AdProvider interstitialType = AdProvider::Disable;
    AdProvider rewardedVideoType = AdProvider::Disable;
    bool loadAdsOnStart = true;                 // load the first ads once the providers are up
    float interstitialFirstStartDelay = 40.0f;  // no interstitial this long after the first launch
    float interstitialStartDelay = 30.0f;       // the same on every later launch
    float interstitialShowingDelay = 30.0f;     // gap after an interstitial or a video
    bool autoShowInterstitial = false;          // try one by itself whenever the gap has run out
    float loadingAdDuration = 0.0f;             // loading panel before an ad; 0 or less: none
    std::string loadingMessage = "Loading..";
    bool isUMPEnabled = false;                  // queue the consent step
    bool umpTagForUnderAgeOfConsent = false;    // not read here
    bool umpDebugMode = false;                  // not read here
    DebugGeography umpDebugGeography = DebugGeography::Disabled;  // not read here
    bool isIDFAEnabled = false;                 // queue the tracking-authorisation step
    std::string trackingDescription;            // not read here
    AdDummyContainer dummyContainer;

    static void Describe(FieldBuilder<AdsSettings>& fields);
};

// The authored monetisation settings, content/settings/Monetization.json:
//     { "isModuleActive": true, "verboseLogging": false, "debugMode": false, "testDevices": [],
//       "privacyLink": "https://...", "termsOfUseLink": "https://...",
//       "adsSettings": { "bannerType": "Disable", "interstitialType": "Dummy", "rewardedVideoType": "Dummy", ... } }
// A value not authored keeps its default.
struct MonetizationSettings {
    static constexpr const char* kFileName = "Monetization.json";

    AdsSettings adsSettings;
    bool isModuleActive = false;
    bool verboseLogging = false;
    bool debugMode = false;
    std::vector<std::string> testDevices;  // not read here
    std::string privacyLink;     // shown by the settings page; only http and https links open
    std::string termsOfUseLink;

    static void Describe(FieldBuilder<MonetizationSettings>& fields);
};

// Makes the records readable through the field tables; registering twice is harmless.
void RegisterMonetizationSettings(ComponentRegistry& registry);

}  // namespace Lumora
