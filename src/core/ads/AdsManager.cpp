/*
 * Runs the ads of one engine from a single state object that its functions reach through State().
 * Init picks the providers the settings ask for, passes through any consent tasks, then starts the
 * providers one by one and requests the first ads. A show request stores its callback, checks that
 * the provider is ready, may wait behind a loading panel and then calls the provider. The result
 * comes back through an Execute function, which queues the callback for Update to run.
 * Interstitials also have to pass a time gap and registered conditions. Init must come first, and
 * UnloadStatic makes a new Init possible.
 */
#include "core/ads/AdsManager.h"

#include "core/ads/AdDummyHandler.h"
#include "core/ads/AdEventExecutor.h"
#include "core/ads/AdSave.h"
#include "core/ads/ConsentLoadingTasks.h"
#include "core/ads/GameLoading.h"
#include "core/ads/Monetization.h"
#include "core/save/SaveController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/NotchSaveArea.h"
#include "platform/engine/Engine.h"
#include "platform/math/NumberText.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <charconv>
#include <map>
#include <optional>
#include <utility>

namespace Lumora {
namespace {

// The ads manager of one engine.
struct AdsManagerState {
    // Owns the handlers for the life of the state; advertisingActiveModules points at objects held
    // here.
    std::vector<std::unique_ptr<AdProviderHandler>> providers;  // AD_PROVIDERS
    bool isModuleInitialized = false;
    std::optional<AdsSettings> settings;
    AdSave* save = nullptr;  // owned by the save controller
    // The moment, in Now() seconds, after which an interstitial may show. It usually lies ahead,
    // because a reset stores the current time plus a delay.
    double lastInterstitialTime = 0.0;
    AdvertisementCallback rewardedVideoCallback;
    AdvertisementCallback interstitalCallback;
    bool waitingForRewardVideoCallback = false;
    std::vector<std::function<void()>> mainThreadEvents;
    // Set once the first requests have gone out, not when an ad has arrived.
    bool isFirstAdLoaded = false;
    // The switch behind EnableBanner and DisableBanner, separate from the forced-ad flag in the
    // save.
    bool isBannerActive = true;
    bool firstAdsRoutineRunning = false;
    TweenCase firstAdsRoutine;
    // One pending show shared by reward videos and interstitials, so a newer show that gets as far
    // as ShowWithLoadingPanel replaces the one waiting.
    TweenCase delayTweenCase;
    // Holds only providers that some ad type selects. The map is ordered by enum value, which also
    // fixes the order of their start-up.
    std::map<AdProvider, AdProviderHandler*> advertisingActiveModules;
    MulticastCallback<AdProvider> adProviderInitialized;
    MulticastCallback<AdProvider, AdType> adLoaded;
    MulticastCallback<AdProvider, AdType> adDisplayed;
    MulticastCallback<AdProvider, AdType> adClosed;
    int nextConditionId = 1;
    std::vector<std::pair<int, std::function<bool()>>> interstitialConditions;
    std::vector<std::shared_ptr<LoadingTask>> loadingTasks;
    Ref<GameObject> executor;
    AdSystemMessages messages;  // wiring from the UI layer: kept by UnloadStatic

    AdsManagerState() = default;
    // Declaring a destructor suppresses the implicit moves, and UnloadStatic needs the move
    // assignment to put a fresh state in place.
    AdsManagerState(AdsManagerState&&) = default;
    AdsManagerState& operator=(AdsManagerState&&) = default;
    ~AdsManagerState() { KillRoutines(); }
    void KillRoutines() {
        TweenExtensions::KillActive(firstAdsRoutine);
        TweenExtensions::KillActive(delayTweenCase);
    }
};

AdsManagerState& State() { return Engine::CurrentService<AdsManagerState>(); }

bool Verbose() { return Monetization::VerboseLogging(); }

std::string Seconds(double value) { return ShortestText(value); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The provider serving `type` in the active modules, or null (also for Disable).
AdProviderHandler* ActiveProvider(AdProvider type) {
    AdsManagerState& state = State();
    auto it = state.advertisingActiveModules.find(type);
    return it == state.advertisingActiveModules.end() ? nullptr : it->second;
}

AdProviderHandler* InitializedProvider(AdProvider type) {
    AdProviderHandler* provider = ActiveProvider(type);
    return provider && provider->IsInitialized() ? provider : nullptr;
}

void ShowLoadingPanel(const std::string& message) {
    if (const auto& hook = State().messages.showLoadingPanel) hook(message);
}

void HideLoadingPanel() {
    if (const auto& hook = State().messages.hideLoadingPanel) hook();
}

// Shows an ad now, or after the loading panel has been up for loadingAdDuration scaled seconds.
void ShowWithLoadingPanel(AdProvider type, std::function<void(AdProviderHandler&)> show) {
    AdsManagerState& state = State();
    TweenExtensions::KillActive(state.delayTweenCase);
    const float duration = state.settings ? state.settings->loadingAdDuration : 0.0f;
    // Written as a negation so that NaN takes the immediate path too, along with zero and negative
    // durations.
    if (!(duration > 0.0f)) {
        if (AdProviderHandler* provider = ActiveProvider(type)) show(*provider);
        return;
    }
    ShowLoadingPanel(state.settings->loadingMessage);
    // The type is captured rather than the handler and is looked up again when the delay ends, so
    // no handler pointer is held across the wait.
    state.delayTweenCase = Tween::DelayedCall(duration, [type, show = std::move(show)] {
        HideLoadingPanel();
        if (AdProviderHandler* provider = ActiveProvider(type)) show(*provider);
    });
}

bool InterstitialTimePassed() {
    const AdsManagerState& state = State();
    const double now = AdsManager::Now();
    if (Verbose()) {
        Log::Info("[AdsManager]: Interstitial Time: " + Seconds(state.lastInterstitialTime) + "; Time: " + Seconds(now));
    }
    // The comparison is strict: with the limit at 130, a request at exactly 130 is still refused.
    return state.lastInterstitialTime < now;
}

bool InterstitialConditionsPass() {
    // A copy: a condition may add or remove conditions.
    const auto conditions = State().interstitialConditions;
    if (conditions.empty()) return true;
    bool state = true;
    for (const auto& [id, condition] : conditions) {
        // An empty function counts as consent. The first refusal ends the walk, so later
        // conditions are not asked.
        if (condition && !condition()) {
            state = false;
            break;
        }
    }
    if (Verbose()) Log::Info(std::string("[AdsManager]: Extra condition interstitial state: ") + BoolText(state));
    return state;
}

}  // namespace

// ---- start-up ---------------------------------------------------------------------------------

void AdsManager::Init(const MonetizationSettings* monetizationSettings) {
    std::vector<std::unique_ptr<AdProviderHandler>> providers;
    providers.push_back(std::make_unique<AdDummyHandler>());
    Init(monetizationSettings, std::move(providers));
}

void AdsManager::Init(const MonetizationSettings* monetizationSettings,
                      std::vector<std::unique_ptr<AdProviderHandler>> providers) {
    AdsManagerState& state = State();
    if (state.isModuleInitialized) {
        Log::Warning("[AdsManager]: Module already exists!");
        return;
    }
    // Set ahead of the settings check because IsModuleEnabled requires it further down. With
    // missing settings the manager therefore stays initialised and refuses another Init until
    // UnloadStatic.
    state.isModuleInitialized = true;
    state.isFirstAdLoaded = false;
    state.settings.reset();
    if (monetizationSettings) state.settings = monetizationSettings->adsSettings;
    // Fetched before the settings check, so IsForcedAdEnabled follows the save even when Init
    // stops early.
    state.save = SaveController::GetSaveObject<AdSave>(AdSave::SAVE_NAME);
    if (!state.settings) {
        Log::Error("[AdsManager]: Settings don't exist!");
        return;
    }
    const AdsSettings& settings = *state.settings;

    Engine* engine = Engine::Current();
    state.providers = std::move(providers);
    StoredSettings& prefs = engine->GetStoredSettings();
    // The stored key tells a first launch from later ones, and each case has its own opening
    // delay. UnloadStatic does not clear the key, so a second Init in the same run counts as a
    // later launch.
    if (prefs.HasKey(FIRST_LAUNCH_PREFS)) {
        state.lastInterstitialTime = Now() + settings.interstitialStartDelay;
    } else {
        state.lastInterstitialTime = Now() + settings.interstitialFirstStartDelay;
        prefs.SetInt(FIRST_LAUNCH_PREFS, 1);
    }

    World& world = engine->GetWorld();
    GameObject& executor = world.CreateObject(kExecutorObjectName);
    // Persistent, so the queue and the automatic interstitials keep running across scene changes.
    world.SetPersistent(executor);
    executor.AddComponent<AdEventExecutor>();
    state.executor = &executor;

    const MonetizationSettings* linked = Monetization::Settings();
    for (const std::unique_ptr<AdProviderHandler>& provider : state.providers) {
        // A provider that no ad type selects stays owned but idle: it is not linked, entered in
        // the map or started.
        if (!provider || !IsModuleEnabled(provider->ProviderType())) continue;
        // The shared Monetization settings win over the argument when they exist. The argument
        // cannot be null here, since that case has already returned.
        provider->LinkSettings(linked ? *linked : *monetizationSettings);
        // The map keeps the first entry for a key, so of two providers with the same type only the
        // earlier one is used.
        state.advertisingActiveModules.emplace(provider->ProviderType(), provider.get());
    }

    if (Verbose()) {
        const std::pair<AdProvider, const char*> selected[] = {
            {settings.bannerType, "Banner"},
            {settings.interstitialType, "Interstitial"},
            {settings.rewardedVideoType, "Rewarded Video"},
        };
        for (const auto& [provider, label] : selected) {
            if (provider == AdProvider::Disable || IsModuleActive(provider)) continue;
            Log::Warning(std::string("[AdsManager]: ") + label + " type (" + AdProviderName(provider) +
                         ") is selected, but isn't active!");
        }
    }

    // The safe area keeps room for a banner while one may show.
    NotchSaveArea::SetBottomOffset(settings.bannerType != AdProvider::Disable && IsForcedAdEnabled()
                                       ? NotchSaveArea::kBannerHeight
                                       : 0.0f);

    state.loadingTasks.clear();
    // The tasks form a chain in this order. With both enabled, the UMP task is handed over below
    // and the IDFA task waits in the list until LoadingTaskCompleted takes it.
    if (settings.isUMPEnabled) state.loadingTasks.push_back(std::make_shared<UMPLoadingTask>(*monetizationSettings));
    if (settings.isIDFAEnabled) state.loadingTasks.push_back(std::make_shared<IDFALoadingTask>());
    for (const std::shared_ptr<LoadingTask>& task : state.loadingTasks) {
        task->OnTaskCompleted.AddListener([](CompleteStatus status) { LoadingTaskCompleted(status); });
    }
    if (state.loadingTasks.empty()) {
        // Without tasks the providers start inside Init itself, not from a later Update.
        InitializeModules(settings.loadAdsOnStart);
    } else {
        std::shared_ptr<LoadingTask> first = std::move(state.loadingTasks.front());
        // Removed before AddTask, so that a completion arriving during that call finds only the
        // tasks still to run.
        state.loadingTasks.erase(state.loadingTasks.begin());
        GameLoading::AddTask(std::move(first));
    }
}

void AdsManager::LoadingTaskCompleted(CompleteStatus status) {
    AdsManagerState& state = State();
    // A failed step ends the chain: the providers stay down and every request is answered false.
    if (status == CompleteStatus::Failed) return;
    if (!state.loadingTasks.empty()) {
        std::shared_ptr<LoadingTask> next = std::move(state.loadingTasks.front());
        state.loadingTasks.erase(state.loadingTasks.begin());
        GameLoading::AddTask(std::move(next));
        return;
    }
    const bool loadAds = state.settings && state.settings->loadAdsOnStart;
    // Provider start-up goes through the queue, so it runs from Update and not inside the task's
    // completion event.
    CallEventInMainThread([loadAds] { InitializeModules(loadAds); });
}

void AdsManager::InitializeModules(bool loadAds) {
    // The walk uses its own list of pointers, so it does not depend on the map while answers are
    // pending.
    std::vector<AdProviderHandler*> providers;
    for (const auto& [type, provider] : State().advertisingActiveModules) providers.push_back(provider);

    // Each provider starts once the one before it has answered.
    auto next = std::make_shared<std::function<void(size_t)>>();
    *next = [providers, loadAds, weakNext = std::weak_ptr<std::function<void(size_t)>>(next)](size_t index) {
        if (index >= providers.size()) {
            if (loadAds) TryToLoadFirstAds();
            return;
        }
        AdProviderHandler* provider = providers[index];
        const std::string name = AdProviderName(provider->ProviderType());
        Log::Info("[AdsManager]: " + name + " is trying to initialize!");
        // This strong pointer moves into the answer callback and keeps the chain alive until the
        // provider replies, which may be after InitializeModules has returned.
        std::shared_ptr<std::function<void(size_t)>> self = weakNext.lock();
        provider->InitAsync([name, index, self](bool initialized) {
            if (initialized) {
                if (Verbose()) Log::Info("[AdsManager]: " + name + " initialized successfully.");
            } else {
                Log::Error("[AdsManager]: " + name + " failed to initialize.");
            }
            // Runs after a failure as well, so one provider that does not come up does not keep
            // the rest from starting.
            if (self) (*self)(index + 1);
        });
    };
    (*next)(0);
}

void AdsManager::TryToLoadFirstAds() {
    AdsManagerState& state = State();
    // One routine at a time: the mark is cleared when the first ads have been requested or the
    // state is reset.
    if (state.firstAdsRoutineRunning) return;
    state.firstAdsRoutineRunning = true;
    Log::Info("[AdsManager]: Loading first ads..");
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [weak = std::weak_ptr<std::function<void(int)>>(attempt)](int tries) {
        AdsManagerState& current = State();
        if (current.isFirstAdLoaded || LoadFirstAds()) {
            if (Verbose()) Log::Info("[AdsManager]: First ads have loaded!");
            current.firstAdsRoutineRunning = false;
            return;
        }
        std::shared_ptr<std::function<void(int)>> self = weak.lock();
        // The wait grows by one second per failed try, with no upper limit. Counted from the start
        // of the routine, the tries fall at about 1, 2, 4, 7 and 11 scaled seconds.
        current.firstAdsRoutine = Tween::DelayedCall(static_cast<float>(tries + 1), [self, tries] {
            if (self) (*self)(tries + 1);
        });
    };
    // The routine keeps itself alive through its pending call; a killed call lets it go.
    state.firstAdsRoutine = Tween::DelayedCall(kFirstAdsDelay, [attempt] { (*attempt)(0); });
}

bool AdsManager::LoadFirstAds() {
    AdsManagerState& state = State();
    if (!state.isModuleInitialized || !state.settings) return false;
    if (state.isFirstAdLoaded) return true;
    const AdsSettings& settings = *state.settings;
    // Every selected type needs an initialised provider before any request goes out. If one is not
    // ready, nothing is requested and the routine tries again later.
    for (AdProvider type : {settings.bannerType, settings.interstitialType, settings.rewardedVideoType}) {
        if (type != AdProvider::Disable && !InitializedProvider(type)) return false;
    }
    if (settings.rewardedVideoType != AdProvider::Disable) RequestRewardBasedVideo();
    // The forced-ad flag holds back the interstitial and the banner, while the reward video above
    // is requested regardless.
    if (IsForcedAdEnabled()) {
        if (settings.interstitialType != AdProvider::Disable) RequestInterstitial();
        if (settings.bannerType != AdProvider::Disable) ShowBanner();
    }
    state.isFirstAdLoaded = true;
    return true;
}

bool AdsManager::IsModuleInitialized() { return State().isModuleInitialized; }

const AdsSettings* AdsManager::Settings() {
    const AdsManagerState& state = State();
    return state.settings ? &*state.settings : nullptr;
}

bool AdsManager::CheckMonetization() {
    if (Monetization::IsActive() && State().isModuleInitialized) return true;
    Log::Warning("[AdsManager]: Mobile monetization is disabled!");
    return false;
}

// ---- per frame --------------------------------------------------------------------------------

void AdsManager::Update() {
    AdsManagerState& state = State();
    if (!state.isModuleInitialized) return;
    // Calls queued while these run wait for the next frame.
    std::vector<std::function<void()>> events;
    // Swapping empties the shared list first, so a callback can queue more work without
    // invalidating the loop below.
    events.swap(state.mainThreadEvents);
    for (const std::function<void()>& event : events) {
        if (event) event();
    }
    if (state.settings && state.settings->autoShowInterstitial && state.lastInterstitialTime < Now()) {
        ShowInterstitial(nullptr, false);
        // The delay restarts whether or not an ad was shown. With a showing delay of 30 s, a try
        // refused at 100 s is repeated after 130 s and not on the next frame.
        ResetInterstitialDelayTime();
    }
}

double AdsManager::Now() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetClock().MonotonicSeconds() : 0.0;
}

void AdsManager::CallEventInMainThread(std::function<void()> callback) {
    // The list has no lock: it postpones work to Update, and callers are expected to be on the
    // main thread already.
    State().mainThreadEvents.push_back(std::move(callback));
}

// ---- reward videos ----------------------------------------------------------------------------

void AdsManager::ShowRewardBasedVideo(AdvertisementCallback callback, bool showErrorMessage) {
    if (!CheckMonetization()) {
        // Nothing is owed yet, so the caller hears nothing.
        ExecuteRewardVideoCallback(false);
        return;
    }
    AdsManagerState& state = State();
    // Stored and marked as owed before the checks, because ExecuteRewardVideoCallback drops a
    // result without that mark. This is how the refusal below reaches the caller.
    state.rewardedVideoCallback = std::move(callback);
    state.waitingForRewardVideoCallback = true;
    const AdProvider type = state.settings ? state.settings->rewardedVideoType : AdProvider::Disable;
    AdProviderHandler* provider = InitializedProvider(type);
    if (!provider || !provider->IsRewardedVideoLoaded()) {
        ExecuteRewardVideoCallback(false);
        if (showErrorMessage) ShowErrorMessage();
        return;
    }
    // The callback is read from the state when the video is shown, not when it was asked for.
    ShowWithLoadingPanel(type, [](AdProviderHandler& shown) { shown.ShowRewardedVideo(State().rewardedVideoCallback); });
}

bool AdsManager::IsRewardBasedVideoLoaded() {
    if (!CheckMonetization()) return false;
    const AdsSettings* settings = Settings();
    AdProviderHandler* provider = settings ? InitializedProvider(settings->rewardedVideoType) : nullptr;
    return provider && provider->IsRewardedVideoLoaded();
}

void AdsManager::RequestRewardBasedVideo() {
    if (!CheckMonetization()) return;
    const AdsSettings* settings = Settings();
    AdProviderHandler* provider = settings ? InitializedProvider(settings->rewardedVideoType) : nullptr;
    // Skipped while a video is already loaded, so repeated requests do not start another load.
    if (provider && !provider->IsRewardedVideoLoaded()) provider->RequestRewardedVideo();
}

void AdsManager::ExecuteRewardVideoCallback(bool result) {
    AdsManagerState& state = State();
    // The mark lets one result through per show request. If a provider reports true and then false
    // for the same video, the second report is dropped.
    if (!state.rewardedVideoCallback || !state.waitingForRewardVideoCallback) return;
    CallEventInMainThread([result] {
        // Whichever callback is stored when the queue runs: a newer request's.
        AdvertisementCallback callback = State().rewardedVideoCallback;
        if (callback) callback(result);
    });
    // Cleared now although the callback runs later, so IsWaitingForRewardVideoCallback can answer
    // false before the caller has its result.
    state.waitingForRewardVideoCallback = false;
    if (Verbose()) Log::Info(std::string("[AdsManager]: Reward received: ") + BoolText(result));
}

bool AdsManager::IsWaitingForRewardVideoCallback() { return State().waitingForRewardVideoCallback; }

// ---- interstitials ----------------------------------------------------------------------------

void AdsManager::ShowInterstitial(AdvertisementCallback callback, bool ignoreConditions) {
    if (!CheckMonetization()) {
        ExecuteInterstitialCallback(false);
        return;
    }
    AdsManagerState& state = State();
    // A null callback replaces the previous one too, and results for this request then go nowhere.
    state.interstitalCallback = std::move(callback);
    const AdProvider type = state.settings ? state.settings->interstitialType : AdProvider::Disable;
    AdProviderHandler* provider = ActiveProvider(type);
    // The checks run left to right and stop at the first refusal, so registered conditions are
    // called only once the time gap has passed. ignoreConditions skips both the gap and those
    // conditions, but not the forced-ad flag or the need for an initialised provider with a loaded
    // ad.
    if (!IsForcedAdEnabled() || !provider || (!ignoreConditions && (!InterstitialTimePassed() || !InterstitialConditionsPass())) ||
        !provider->IsInitialized() || !provider->IsInterstitialLoaded()) {
        ExecuteInterstitialCallback(false);
        return;
    }
    ShowWithLoadingPanel(type, [](AdProviderHandler& shown) { shown.ShowInterstitial(State().interstitalCallback); });
}

bool AdsManager::IsInterstitialLoaded() {
    if (!CheckMonetization()) return false;
    const AdsSettings* settings = Settings();
    AdProviderHandler* provider = settings ? ActiveProvider(settings->interstitialType) : nullptr;
    // Speaks for the ad and the forced-ad flag alone. The time gap and the extra conditions are
    // not consulted, so ShowInterstitial may still refuse after a true answer.
    return IsForcedAdEnabled() && provider && provider->IsInterstitialLoaded();
}

void AdsManager::RequestInterstitial() {
    if (!CheckMonetization()) return;
    const AdsSettings* settings = Settings();
    AdProviderHandler* provider = settings ? InitializedProvider(settings->interstitialType) : nullptr;
    if (IsForcedAdEnabled() && provider && !provider->IsInterstitialLoaded()) provider->RequestInterstitial();
}

void AdsManager::ExecuteInterstitialCallback(bool result) {
    // Copied at the time of the report, so unlike on the reward path a newer request cannot take
    // over a result already queued.
    AdvertisementCallback callback = State().interstitalCallback;
    if (!callback) return;
    CallEventInMainThread([callback = std::move(callback), result] { callback(result); });
}

void AdsManager::SetInterstitialDelayTime(double time) { State().lastInterstitialTime = Now() + time; }

void AdsManager::ResetInterstitialDelayTime() {
    const AdsSettings* settings = Settings();
    // Without settings the delay is zero, which puts the limit at the current moment.
    State().lastInterstitialTime = Now() + (settings ? settings->interstitialShowingDelay : 0.0f);
}

double AdsManager::LastInterstitialTime() { return State().lastInterstitialTime; }

int AdsManager::AddInterstitialCondition(std::function<bool()> condition) {
    AdsManagerState& state = State();
    // Ids count up from 1 and are not reused after a removal, so until the state is reset an old
    // id cannot remove a later condition.
    const int id = state.nextConditionId++;
    state.interstitialConditions.emplace_back(id, std::move(condition));
    return id;
}

void AdsManager::RemoveInterstitialCondition(int id) {
    // An unknown id removes nothing, so removing the same condition twice has no further effect.
    std::erase_if(State().interstitialConditions, [id](const auto& entry) { return entry.first == id; });
}

// ---- banners ----------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
    if (!CheckMonetization()) return;
    const AdsSettings* settings = Settings();
    AdProviderHandler* provider = settings ? InitializedProvider(settings->bannerType) : nullptr;
    if (State().isBannerActive && IsForcedAdEnabled() && provider) provider->ShowBanner();
}

void AdsManager::HideBanner() {
    if (!CheckMonetization()) return;
    const AdsSettings* settings = Settings();
    // Hiding leaves isBannerActive alone, so a later ShowBanner can bring the banner back;
    // DisableBanner is the lasting form.
    if (AdProviderHandler* provider = settings ? InitializedProvider(settings->bannerType) : nullptr) provider->HideBanner();
}

void AdsManager::DestroyBanner() {
    if (!CheckMonetization()) return;
    const AdsSettings* settings = Settings();
    if (AdProviderHandler* provider = settings ? InitializedProvider(settings->bannerType) : nullptr) provider->DestroyBanner();
}

void AdsManager::EnableBanner() {
    // Has to come first, because ShowBanner checks the flag. It stays set when no provider is
    // ready yet, so the first-ads routine can still show the banner.
    State().isBannerActive = true;
    ShowBanner();
}

void AdsManager::DisableBanner() {
    // While the flag is off ShowBanner does nothing, and that includes the call LoadFirstAds
    // makes.
    State().isBannerActive = false;
    HideBanner();
}

// ---- queries ----------------------------------------------------------------------------------

bool AdsManager::IsForcedAdEnabled() {
    const AdsManagerState& state = State();
    // Without a save object the answer is the initialised flag: false before Init, true after it.
    return state.save ? state.save->IsForcedAdEnabled() : state.isModuleInitialized;
}

bool AdsManager::IsModuleEnabled(AdProvider provider) {
    const AdsManagerState& state = State();
    if (!Monetization::IsActive() || provider == AdProvider::Disable || !state.isModuleInitialized || !state.settings) {
        return false;
    }
    const AdsSettings& settings = *state.settings;
    return provider == settings.bannerType || provider == settings.interstitialType ||
           provider == settings.rewardedVideoType;
}

bool AdsManager::IsModuleActive(AdProvider provider) { return ActiveProvider(provider) != nullptr; }

bool AdsManager::IsModuleInititalized(AdProvider provider) { return InitializedProvider(provider) != nullptr; }

bool AdsManager::IsFirstAdLoaded() { return State().isFirstAdLoaded; }

// ---- provider reports -------------------------------------------------------------------------

void AdsManager::OnProviderInitialized(AdProvider provider) { State().adProviderInitialized.Invoke(provider); }

void AdsManager::OnProviderAdLoaded(AdProvider provider, AdType type) { State().adLoaded.Invoke(provider, type); }

void AdsManager::OnProviderAdDisplayed(AdProvider provider, AdType type) {
    // Listeners run before the gap restarts, so LastInterstitialTime still gives them the old
    // limit.
    State().adDisplayed.Invoke(provider, type);
    if (type == AdType::Interstitial || type == AdType::RewardedVideo) ResetInterstitialDelayTime();
}

void AdsManager::OnProviderAdClosed(AdProvider provider, AdType type) {
    State().adClosed.Invoke(provider, type);
    // Closing moves the limit set at display, so the gap counts from the end of the ad. With a 60
    // s delay, an ad shown at 100 s and closed at 130 s moves the limit from 160 to 190.
    if (type == AdType::Interstitial || type == AdType::RewardedVideo) ResetInterstitialDelayTime();
}

MulticastCallback<AdProvider>& AdsManager::AdProviderInitialized() { return State().adProviderInitialized; }
MulticastCallback<AdProvider, AdType>& AdsManager::AdLoaded() { return State().adLoaded; }
MulticastCallback<AdProvider, AdType>& AdsManager::AdDisplayed() { return State().adDisplayed; }
MulticastCallback<AdProvider, AdType>& AdsManager::AdClosed() { return State().adClosed; }

// ---- consent and tracking ---------------------------------------------------------------------

namespace {

// This warning is the only effect of the three consent calls that use it; what they return is
// constant. It needs verbose logging, existing settings and UMP switched off.
void WarnUmpDisabled() {
    const AdsSettings* settings = AdsManager::Settings();
    if (settings && !settings->isUMPEnabled && Verbose()) {
        Log::Warning("[AdsManager]: UMP is disabled in Monetization Settings!");
    }
}

}  // namespace

bool AdsManager::CanRequestAds() {
    WarnUmpDisabled();
    return false;
}

int AdsManager::GetConsentStatus() {
    WarnUmpDisabled();
    return 0;
}

void AdsManager::ResetConsentState() { WarnUmpDisabled(); }

int AdsManager::GetIDFAStatus() { return 0; }

bool AdsManager::IsIDFADetermined() { return true; }

// ---- messages ---------------------------------------------------------------------------------

void AdsManager::ShowErrorMessage() {
    if (const auto& hook = State().messages.showMessage) {
        hook(kNetworkErrorMessage, kErrorMessageSeconds);
    } else {
        Log::Info(std::string("[AdsManager]: ") + kNetworkErrorMessage);
    }
}

// Replaces all three hooks together. An empty panel hook is simply skipped when a panel is due, so
// the ad still shows after its delay.
void AdsManager::SetSystemMessages(const AdSystemMessages& messages) { State().messages = messages; }

// ---- reset ------------------------------------------------------------------------------------

void AdsManager::UnloadStatic() {
    AdsManagerState& state = State();
    // Waiting tween calls are stopped first, since they would otherwise fire into the fresh state.
    state.KillRoutines();
    if (GameObject* executor = state.executor.Get()) {
        if (Engine* engine = Engine::Current()) engine->GetWorld().Destroy(*executor);
    }
    // Copied out because the assignment that follows overwrites the whole state, hooks included.
    const AdSystemMessages messages = state.messages;
    // Callbacks still in the queue are dropped without running, and the cleared initialised flag
    // lets Init run again.
    state = AdsManagerState{};
    state.messages = messages;
}

}  // namespace Lumora
