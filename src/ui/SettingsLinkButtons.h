#pragma once

#include "ui/SettingsButtonBase.h"

#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;

// Opens an authored web page. Only http and https links open; anything else is refused with a
// logged error. Authored: { "type": "SettingsLinkButton", "url": "https://..." }
class SettingsLinkButton : public SettingsButtonBase {
public:
    static void Describe(FieldBuilder<SettingsLinkButton>& fields);

    void Init() override {}
    void OnClick() override;

    const std::string& Url() const { return url_; }

protected:
    std::string url_;
};

// Opens the privacy policy named by the monetisation settings; hidden when monetisation is off
// or the settings name none.
class SettingsPrivacyButton : public SettingsLinkButton {
public:
    void Init() override;
    void OnClick() override;
};

// Opens the terms of use named by the monetisation settings; hidden as the privacy button is.
class SettingsTermsButton : public SettingsLinkButton {
public:
    void Init() override;
    void OnClick() override;
};

}  // namespace Lumora
