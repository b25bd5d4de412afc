/*
 * Ties the authored names of the monetisation settings to the struct members that hold them, and
 * registers those structs so that a reader can fill them. The field tables nest as the structs do:
 * MonetizationSettings holds an AdsSettings, which holds an AdDummyContainer.
 * RegisterMonetizationSettings has to run on a registry before the settings file is read through
 * it.
 */
#include "core/ads/AdsSettings.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void AdDummyContainer::Describe(FieldBuilder<AdDummyContainer>& fields) {
    fields.Field("bannerPosition", &AdDummyContainer::bannerPosition);
}

void AdsSettings::Describe(FieldBuilder<AdsSettings>& fields) {
    // The strings are the keys used in Monetization.json. A new setting needs an entry here as
    // well as a member; changing a string cuts off the files that use the old key, while renaming
    // only the member does not.
    fields.Field("bannerType", &AdsSettings::bannerType)
        .Field("interstitialType", &AdsSettings::interstitialType)
        .Field("rewardedVideoType", &AdsSettings::rewardedVideoType)
        .Field("loadAdsOnStart", &AdsSettings::loadAdsOnStart)
        .Field("interstitialFirstStartDelay", &AdsSettings::interstitialFirstStartDelay)
        .Field("interstitialStartDelay", &AdsSettings::interstitialStartDelay)
        .Field("interstitialShowingDelay", &AdsSettings::interstitialShowingDelay)
        .Field("autoShowInterstitial", &AdsSettings::autoShowInterstitial)
        .Field("loadingAdDuration", &AdsSettings::loadingAdDuration)
        .Field("loadingMessage", &AdsSettings::loadingMessage)
        .Field("isUMPEnabled", &AdsSettings::isUMPEnabled)
        .Field("umpTagForUnderAgeOfConsent", &AdsSettings::umpTagForUnderAgeOfConsent)
        .Field("umpDebugMode", &AdsSettings::umpDebugMode)
        .Field("umpDebugGeography", &AdsSettings::umpDebugGeography)
        .Field("isIDFAEnabled", &AdsSettings::isIDFAEnabled)
        .Field("trackingDescription", &AdsSettings::trackingDescription)
        .Field("dummyContainer", &AdsSettings::dummyContainer);
}

void MonetizationSettings::Describe(FieldBuilder<MonetizationSettings>& fields) {
    fields.Field("adsSettings", &MonetizationSettings::adsSettings)
        .Field("isModuleActive", &MonetizationSettings::isModuleActive)
        .Field("verboseLogging", &MonetizationSettings::verboseLogging)
        .Field("debugMode", &MonetizationSettings::debugMode)
        .Field("testDevices", &MonetizationSettings::testDevices)
        .Field("privacyLink", &MonetizationSettings::privacyLink)
        .Field("termsOfUseLink", &MonetizationSettings::termsOfUseLink);
}

void RegisterMonetizationSettings(ComponentRegistry& registry) {
    // MonetizationSettings is registered last, so finding it means the whole group is in and a
    // repeated call adds nothing. Keep it last when adding records.
    if (registry.FindStruct(typeid(MonetizationSettings))) return;
    // Registered in order of use: the enums first, then AdDummyContainer, then AdsSettings, which
    // contains it.
    registry.RegisterEnum(kAdProviderNames);
    registry.RegisterEnum(kDebugGeographyNames);
    registry.RegisterEnum(kBannerPositionNames);
    registry.RegisterStruct<AdDummyContainer>("AdDummyContainer");
    registry.RegisterStruct<AdsSettings>("AdsSettings");
    registry.RegisterStruct<MonetizationSettings>("MonetizationSettings");
}

}  // namespace Lumora
