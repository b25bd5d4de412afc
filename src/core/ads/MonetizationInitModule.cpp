/*
 * Loads the monetisation settings at start-up and hands them to Monetization and AdsManager, and
 * checks the same file for the content check. Both paths go through ReadSettings, so the check
 * accepts what the game accepts. The start-up path registers the records itself, while the check
 * relies on its caller for that.
 */
#include "core/ads/MonetizationInitModule.h"

#include "core/ads/AdsManager.h"
#include "core/ads/Monetization.h"
#include "platform/content/RecordReader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/host/IUrlOpener.h"
#include "platform/log/Log.h"

namespace Lumora {
namespace {

std::filesystem::path SettingsFile(const std::filesystem::path& contentFolder) {
    return contentFolder / "settings" / MonetizationSettings::kFileName;
}

}  // namespace

std::optional<MonetizationSettings> MonetizationInitModule::ReadSettings(const std::filesystem::path& contentFolder,
                                                                         const TemplateLibrary& templates,
                                                                         std::vector<ContentError>* errors) {
    RecordReader reader(templates);
    MonetizationSettings settings;
    // A failed read drops whatever was already filled in, so callers never see half-read settings.
    if (!reader.ReadFile(SettingsFile(contentFolder), settings, errors)) return std::nullopt;
    return settings;
}

bool MonetizationInitModule::Run(Engine& engine) {
    // Must come before ReadSettings, which needs the field tables to fill the struct.
    RegisterMonetizationSettings(engine.GetRegistry());
    std::optional<MonetizationSettings> settings = ReadSettings(engine.GetSettings().contentFolder, engine.GetTemplates());
    if (!settings) {
        Log::Error("[Monetization]: The monetization settings could not be read; advertising is off");
        // Neither Init has run at this point, so a fresh engine keeps Monetization::IsActive
        // false.
        return false;
    }
    Run(*settings);
    return true;
}

void MonetizationInitModule::Run(const MonetizationSettings& settings) {
    // Monetization goes first, so its switches already answer from these settings while
    // AdsManager::Init runs.
    Monetization::Init(settings);
    AdsManager::Init(&settings);
}

std::vector<ContentError> CheckMonetizationContent(const std::filesystem::path& contentFolder,
                                                   const TemplateLibrary& templates) {
    std::vector<ContentError> errors;
    std::optional<MonetizationSettings> settings = MonetizationInitModule::ReadSettings(contentFolder, templates, &errors);
    // The read problems are already in errors, and without settings there are no links to test.
    if (!settings) return errors;
    const std::string file = SettingsFile(contentFolder).generic_string();
    // Each link is paired with its place in the JSON, which the error reports. The pointers refer
    // into settings, which outlives the loop.
    const std::pair<const char*, const std::string*> links[] = {
        {"/privacyLink", &settings->privacyLink},
        {"/termsOfUseLink", &settings->termsOfUseLink},
    };
    // For example, a privacyLink of "privacy" is reported at /privacyLink, while an empty
    // termsOfUseLink passes. One bad link does not stop the other from being tested.
    for (const auto& [pointer, link] : links) {
        // An empty link hides its button; anything else must be a link the game opens.
        if (link->empty() || IsWebUrl(*link)) continue;
        ReportContentError(errors, ContentError{file, pointer, "expected an http or https link, got " + QuoteForMessage(*link)});
    }
    return errors;
}

}  // namespace Lumora
