#pragma once

#include "core/ads/AdProvider.h"
#include "core/ads/AdProviderHandler.h"
#include "core/ads/AdsSettings.h"
#include "core/ads/AdvertisementCallback.h"
#include "core/ads/LoadingTask.h"
#include "core/types/SimpleCallback.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Lumora {

// How the ads manager puts its messages on screen; the UI layer installs its system message.
// Without a showMessage hook the message is logged instead.
struct AdSystemMessages {
    std::function<void(const std::string& message, float duration)> showMessage;
    std::function<void(const std::string& message)> showLoadingPanel;
    std::function<void()> hideLoadingPanel;
};

// The provider-neutral ads manager of the current engine: shows banners, interstitials and reward
// videos through the provider chosen for each ad type, paces interstitials by time, and delivers
// every answer on the main thread: results go to a queue that the per-frame update (the
// AdEventExecutor on the persistent "[ADS EVENT EXECUTOR]" object) runs, never inside the call
// that produced them. Time is the engine clock's monotonic time, in seconds.
//
// Brought up once by the "Monetization" start-up module (Init). Before that, and while
// monetisation is inactive, every request logs a warning and queries answer false.
class AdsManager {
public:
    static constexpr const char* FIRST_LAUNCH_PREFS = "FIRST_LAUNCH";
    static constexpr const char* kExecutorObjectName = "[ADS EVENT EXECUTOR]";
    static constexpr const char* kNetworkErrorMessage = "Network error. Please try again later";
    static constexpr float kErrorMessageSeconds = 2.5f;
    static constexpr float kFirstAdsDelay = 1.0f;  // scaled seconds before the first ads load

    // Start-up with the authored settings (null: the settings are missing, which is logged and
    // leaves the manager initialised without providers). The providers are the built-in chain
    // (one dummy) unless given. A second call is refused with a warning.
    static void Init(const MonetizationSettings* monetizationSettings);
    static void Init(const MonetizationSettings* monetizationSettings,
                     std::vector<std::unique_ptr<AdProviderHandler>> providers);
    static bool IsModuleInitialized();
    // The ads settings taken at Init; null before or when they were missing.
    static const AdsSettings* Settings();

    // Reward videos. The callback gets true when the reward was earned, on a later frame. With
    // nothing to show it gets false and, with showErrorMessage, the network-error message shows
    // for 2.5 s. With monetisation inactive it is never called. A newer request takes over the
    // callback of one still unanswered.
    static void ShowRewardBasedVideo(AdvertisementCallback callback, bool showErrorMessage = true);
    static bool IsRewardBasedVideoLoaded();
    static void RequestRewardBasedVideo();
    // A provider reports the result of a video: the stored callback gets it once.
    static void ExecuteRewardVideoCallback(bool result);
    // A reward result is still owed to the stored callback.
    static bool IsWaitingForRewardVideoCallback();

    // Interstitials: refused (false) while forced ads are off, before lastInterstitialTime
    // (unless ignoreConditions), while an extra condition says no, or with nothing loaded.
    static void ShowInterstitial(AdvertisementCallback callback, bool ignoreConditions = false);
    static bool IsInterstitialLoaded();
    static void RequestInterstitial();
    // Every report reaches the stored callback (there is no owed mark).
    static void ExecuteInterstitialCallback(bool result);
    // No interstitial before now + time.
    static void SetInterstitialDelayTime(double time);
    // No interstitial before now + interstitialShowingDelay.
    static void ResetInterstitialDelayTime();
    static double LastInterstitialTime();
    // Extra conditions asked, in order, before an interstitial shows; each answers whether it may.
    static int AddInterstitialCondition(std::function<bool()> condition);
    static void RemoveInterstitialCondition(int id);

    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void EnableBanner();
    static void DisableBanner();

    static bool IsForcedAdEnabled();
    // Monetisation is active, the manager is initialised, and `provider` serves some ad type.
    static bool IsModuleEnabled(AdProvider provider);
    // The provider was entered into the active modules at Init.
    static bool IsModuleActive(AdProvider provider);
    // ... and it has initialised.
    static bool IsModuleInititalized(AdProvider provider);
    static bool IsFirstAdLoaded();

    static void CallEventInMainThread(std::function<void()> callback);

    // Providers report here; each raises its event. Displayed and closed interstitials and
    // videos also restart the interstitial gap.
    static void OnProviderInitialized(AdProvider provider);
    static void OnProviderAdLoaded(AdProvider provider, AdType type);
    static void OnProviderAdDisplayed(AdProvider provider, AdType type);
    static void OnProviderAdClosed(AdProvider provider, AdType type);
    static MulticastCallback<AdProvider>& AdProviderInitialized();
    static MulticastCallback<AdProvider, AdType>& AdLoaded();
    static MulticastCallback<AdProvider, AdType>& AdDisplayed();
    static MulticastCallback<AdProvider, AdType>& AdClosed();

    // Consent and tracking: no consent or tracking SDK on these platforms.
    static bool CanRequestAds();
    static int GetConsentStatus();
    static void ResetConsentState();
    static int GetIDFAStatus();
    static bool IsIDFADetermined();

    // "Network error. Please try again later" for 2.5 s.
    static void ShowErrorMessage();
    static void SetSystemMessages(const AdSystemMessages& messages);

    // The per-frame step: runs the queued main-thread calls, then tries an automatic interstitial.
    static void Update();
    // The engine clock's monotonic seconds: the time interstitials are paced by.
    static double Now();

    // Every field back to its first state (not initialised, no settings, callbacks, queue,
    // providers or listeners, banner active); the executor object goes.
    static void UnloadStatic();

private:
    static void LoadingTaskCompleted(CompleteStatus status);
    static void InitializeModules(bool loadAds);
    static void TryToLoadFirstAds();
    static bool LoadFirstAds();
    static bool CheckMonetization();
};

}  // namespace Lumora
