/*
 * Opens web pages from settings buttons, with the button sound. The plain link button uses its
 * authored address, while the privacy and terms buttons replace it in Init with one from the
 * monetisation settings and hide their object when that is empty.
 */
#include "ui/SettingsLinkButtons.h"

#include "core/ads/Monetization.h"
#include "core/audio/AudioController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/host/IUrlOpener.h"
#include "platform/scene/GameObject.h"

namespace Lumora {
namespace {

void Open(const Component& button, const std::string& url) {
    // Without an engine for the button's world no page opens, but the click still sounds.
    if (Engine* engine = Engine::Of(button.GetWorld())) OpenWebPage(engine->GetUrlOpener(), url);
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
}

// The policy link of the monetisation settings, or "" (the button then hides).
std::string PolicyLink(std::string MonetizationSettings::*link) {
    const MonetizationSettings* settings = Monetization::Settings();
    return Monetization::IsActive() && settings ? settings->*link : std::string();
}

}  // namespace

void SettingsLinkButton::Describe(FieldBuilder<SettingsLinkButton>& fields) { fields.Field("url", &SettingsLinkButton::url_); }

void SettingsLinkButton::OnClick() { Open(*this, url_); }

void SettingsPrivacyButton::Init() {
    url_ = PolicyLink(&MonetizationSettings::privacyLink);
    if (url_.empty()) GetGameObject().SetActive(false);
}

void SettingsPrivacyButton::OnClick() {
    // The click stays bound even when Init found no link, so an empty address is ignored here,
    // sound included.
    if (!url_.empty()) Open(*this, url_);
}

void SettingsTermsButton::Init() {
    url_ = PolicyLink(&MonetizationSettings::termsOfUseLink);
    if (url_.empty()) GetGameObject().SetActive(false);
}

void SettingsTermsButton::OnClick() {
    if (!url_.empty()) Open(*this, url_);
}

}  // namespace Lumora
