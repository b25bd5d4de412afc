#pragma once

#include "platform/content/ContentError.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/IHostBridge.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Lumora {

class World;

// Which host back end runs, and the publisher's own settings, from content/settings/Host.json:
//   { "backend": "desktop",                 // "none": every request is dropped, as off the phone;
//                                           // "desktop": the stand-in host with its overlay
//     "supportMailDomain": "@example.com",  // appended to the e-mail the host gives
//     "desktop": { "rewardDelaySeconds": 1.5, "rewardWatched": true, "advertisementSeconds": 1.0,
//                  "queryAnswers": { "SetEmail": "support" } } }
// Every key is optional. A missing file gives the defaults (no host); a broken file or value is
// logged as "<file>: <JSON pointer>: <problem>" and that value keeps its default.
struct HostSettings {
    enum class Backend { None, Desktop };

    static constexpr const char* kFileName = "settings/Host.json";

    Backend backend = Backend::None;
    std::string supportMailDomain = "@lumora.games";
    DesktopHostSettings desktop;

    // Problems are logged, and added to `errors` when given.
    static HostSettings Load(const std::filesystem::path& contentFolder, std::vector<ContentError>* errors = nullptr);
    static HostSettings FromText(const std::string& file, const std::string& text,
                                 std::vector<ContentError>* errors = nullptr);
    // The settings of the content folder the world's engine runs on (defaults without one).
    static HostSettings ForWorld(World& world);
};

// The host back end the settings choose. Programs pass it to their Engine; the bridge then
// draws the desktop host's overlay by itself.
std::unique_ptr<IHostBridge> CreateHostBridge(const HostSettings& settings);

}  // namespace Lumora
