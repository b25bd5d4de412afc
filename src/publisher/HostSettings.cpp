/*
 * Reads the host settings from JSON and builds the bridge they select. Load fetches the file's
 * text and FromText starts from a default HostSettings, overwriting just the values that pass
 * their checks, so a bad value costs only itself. Reader does the checking and ties each problem
 * to the file name and a JSON pointer. ForWorld finds the content folder through the world's
 * engine and loads from there.
 */
#include "publisher/HostSettings.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFiles.h"
#include "platform/engine/Engine.h"
#include "platform/host/NullHostBridge.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <system_error>

namespace Lumora {
namespace {

using nlohmann::json;

// Each Read method follows one contract: a missing key leaves `out` alone without a report, a
// wrong value leaves it alone and is reported, and a good value replaces it. The caller therefore
// has to put the default in `out` beforehand.
class Reader {
public:
    Reader(std::string file, std::vector<ContentError>* errors) : file_(std::move(file)), errors_(errors) {}

    void Error(const std::string& pointer, const std::string& message) {
        // A caller may pass no list; the report still goes through ReportContentError, with a
        // throwaway list to receive it.
        std::vector<ContentError> discarded;
        ReportContentError(errors_ ? *errors_ : discarded, ContentError{file_, pointer, message});
    }

    void ReadString(const json& object, const char* key, const std::string& parent, std::string& out) {
        const json* value = Find(object, key);
        if (!value) return;
        if (value->is_string()) {
            out = value->get<std::string>();
        } else {
            // The pointer is built from parent and key, so "rewardWatched" under "/desktop" is
            // reported as "/desktop/rewardWatched".
            Error(JsonPointerChild(parent, key), "expected a string");
        }
    }

    void ReadBool(const json& object, const char* key, const std::string& parent, bool& out) {
        const json* value = Find(object, key);
        if (!value) return;
        if (value->is_boolean()) {
            out = value->get<bool>();
        } else {
            Error(JsonPointerChild(parent, key), "expected true or false");
        }
    }

    // Seconds: a finite number, 0 or more.
    void ReadSeconds(const json& object, const char* key, const std::string& parent, float& out) {
        const json* value = Find(object, key);
        if (!value) return;
        // A value that is not a number becomes -1 and so fails the same range check: "1.5" in
        // quotes is refused, 1.5 is taken. Both ends are allowed, 0 as well as 3600.
        const double seconds = value->is_number() ? value->get<double>() : -1.0;
        if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 3600.0) {
            Error(JsonPointerChild(parent, key), "expected seconds between 0 and 3600");
            return;
        }
        out = static_cast<float>(seconds);
    }

    void ReadAnswers(const json& object, const char* key, const std::string& parent,
                     std::map<std::string, std::string, std::less<>>& out) {
        const json* value = Find(object, key);
        if (!value) return;
        const std::string pointer = JsonPointerChild(parent, key);
        if (!value->is_object()) {
            Error(pointer, "expected an object of method names to answers");
            return;
        }
        // Entries are judged one by one: a bad answer is reported and skipped while its neighbours
        // are kept. Methods already in `out` that the file does not name stay as they were.
        for (const auto& [method, answer] : value->items()) {
            if (answer.is_string()) {
                out[method] = answer.get<std::string>();
            } else {
                Error(JsonPointerChild(pointer, method), "expected a string");
            }
        }
    }

    // A key the file does not know is most likely a typo of one it does, whose value is then lost.
    void CheckKeys(const json& object, const std::string& parent, std::initializer_list<std::string_view> known) {
        // Only reports; the known keys of the same object are still read afterwards.
        for (const auto& item : object.items()) {
            if (std::find(known.begin(), known.end(), item.key()) != known.end()) continue;
            Error(JsonPointerChild(parent, item.key()), "unknown key " + QuoteForMessage(item.key()));
        }
    }

private:
    // The pointer refers into `object`, so it is valid only while the parsed document lives. Null
    // means the key is absent, which is different from a JSON null: that is found and then refused
    // for its type.
    static const json* Find(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    std::string file_;
    std::vector<ContentError>* errors_;
};

}  // namespace

HostSettings HostSettings::FromText(const std::string& file, const std::string& text, std::vector<ContentError>* errors) {
    HostSettings settings;
    Reader reader(file, errors);
    std::string parseError;
    std::shared_ptr<const json> document = ParseJsonDocument(text, parseError);
    if (!document) {
        // The empty pointer stands for the whole document, as there is no value to point at yet.
        reader.Error("", parseError);
        return settings;
    }
    if (!document->is_object()) {
        reader.Error("", "expected an object");
        return settings;
    }
    const json& root = *document;
    reader.CheckKeys(root, "", {"backend", "supportMailDomain", "desktop"});

    // Read into a local string first, so that an unknown name is reported and settings.backend
    // stays None. Starting at "none" makes a missing key pass without a report.
    std::string backend = "none";
    reader.ReadString(root, "backend", "", backend);
    if (backend == "desktop") {
        settings.backend = Backend::Desktop;
    } else if (backend != "none") {
        reader.Error("/backend", "unknown host back end " + QuoteForMessage(backend) + " (none, desktop)");
    }
    reader.ReadString(root, "supportMailDomain", "", settings.supportMailDomain);

    if (auto it = root.find("desktop"); it != root.end()) {
        if (!it->is_object()) {
            reader.Error("/desktop", "expected an object");
        } else {
            DesktopHostSettings& desktop = settings.desktop;
            reader.CheckKeys(*it, "/desktop", {"rewardDelaySeconds", "rewardWatched", "advertisementSeconds", "queryAnswers"});
            reader.ReadSeconds(*it, "rewardDelaySeconds", "/desktop", desktop.rewardDelaySeconds);
            reader.ReadBool(*it, "rewardWatched", "/desktop", desktop.rewardWatched);
            reader.ReadSeconds(*it, "advertisementSeconds", "/desktop", desktop.advertisementSeconds);
            reader.ReadAnswers(*it, "queryAnswers", "/desktop", desktop.queryAnswers);
        }
    }
    return settings;
}

HostSettings HostSettings::Load(const std::filesystem::path& contentFolder, std::vector<ContentError>* errors) {
    const std::filesystem::path path = contentFolder / kFileName;
    std::error_code ec;
    // With the error code overload a failed lookup does not throw; it counts as a missing file and
    // gives the defaults without a report.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, error);
    if (!text) {
        Reader(path.generic_string(), errors).Error("", error);
        return {};
    }
    return FromText(path.generic_string(), *text, errors);
}

// Reads the file anew on each call and keeps no copy, so a caller that needs the values often
// should hold on to the result.
HostSettings HostSettings::ForWorld(World& world) {
    Engine* engine = Engine::Of(world);
    return engine ? Load(engine->GetSettings().contentFolder) : HostSettings{};
}

// The caller owns the bridge. Any back end other than Desktop gets the null bridge, so the result
// is not null.
std::unique_ptr<IHostBridge> CreateHostBridge(const HostSettings& settings) {
    if (settings.backend == HostSettings::Backend::Desktop) return std::make_unique<DesktopHostBridge>(settings.desktop);
    return std::make_unique<NullHostBridge>();
}

}  // namespace Lumora
