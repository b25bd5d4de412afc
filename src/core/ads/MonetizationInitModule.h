#pragma once

#include "core/ads/AdsSettings.h"
#include "platform/content/ContentError.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Lumora {

class Engine;
class TemplateLibrary;

// The "Monetization" start-up module: reads content/settings/Monetization.json, then runs
// Monetization::Init and AdsManager::Init with it. A file that cannot be read is logged and
// leaves monetisation off (every ad request then logs a warning and pays nothing).
class MonetizationInitModule {
public:
    static constexpr const char* kModuleName = "Monetization";

    // False when the settings could not be read.
    static bool Run(Engine& engine);
    static void Run(const MonetizationSettings& settings);

    // The authored settings, or nothing (with the problems logged and added to `errors`).
    static std::optional<MonetizationSettings> ReadSettings(const std::filesystem::path& contentFolder,
                                                            const TemplateLibrary& templates,
                                                            std::vector<ContentError>* errors = nullptr);
};

// The monetisation part of the content check: the settings read as the game reads them, and
// links the settings page would refuse to open. The registry behind `templates` must know the
// records (RegisterMonetizationSettings).
std::vector<ContentError> CheckMonetizationContent(const std::filesystem::path& contentFolder,
                                                   const TemplateLibrary& templates);

}  // namespace Lumora
