/*
 * Turns the lookup service's JSON settings into checked values. Load finds and reads the file,
 * then hands its text to FromText, which starts from the defaults and replaces one field for each
 * key that passes its check. Problems are logged and never thrown away the other keys' good
 * values. LookupUrl later builds the request address from the stored host and checks it again,
 * since the fields are public and can be set without FromText.
 */
#include "publisher/AreaAdSettings.h"

#include "platform/content/ContentError.h"
#include "platform/content/ContentFiles.h"
#include "platform/log/Log.h"

#include <cmath>
#include <system_error>

namespace Lumora {
namespace {

using nlohmann::json;

}  // namespace

// Splits at the first colon and checks the two halves: "ip.example.com:8443" gives the name
// "ip.example.com" and the port "8443". Without a colon the name is the whole text. A second colon
// falls into the port and fails its digit check, so IPv6 literals are refused.
bool AreaAdSettings::IsValidHost(const std::string& host) {
    const size_t colon = host.find(':');
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.size() > 253 || name.front() == '-' || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    if (colon == std::string::npos) return true;
    const std::string port = host.substr(colon + 1);
    // Five digits at most keep std::stoi within int. "70000" gets through here and is refused by
    // the range test below.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
    }
    const int number = std::stoi(port);
    return number >= 1 && number <= 65535;
}

std::string AreaAdSettings::LookupUrl(std::string* error) const {
    if (serviceHost.empty()) {
        if (error) *error = std::string("no IP-lookup service host is set (") + kFileName + ", serviceHost)";
        return {};
    }
    if (!IsValidHost(serviceHost)) {
        if (error) *error = "the IP-lookup service host " + QuoteForMessage(serviceHost) + " is not a host name";
        return {};
    }
    return "https://" + serviceHost + kLookupPath;
}

AreaAdSettings AreaAdSettings::FromText(const std::string& file, const std::string& text,
                                        const std::filesystem::path& contentFolder) {
    AreaAdSettings settings;
    auto report = [&](const std::string& pointer, const std::string& message) {
        Log::Error(ContentError{file, pointer, message}.ToString());
    };
    std::string parseError;
    std::shared_ptr<const json> document = ParseJsonDocument(text, parseError);
    if (!document) {
        report("", parseError);
        return settings;
    }
    if (!document->is_object()) {
        report("", "expected an object");
        return settings;
    }
    for (const auto& [key, value] : document->items()) {
        const std::string pointer = JsonPointerChild("", key);
        if (key == "serviceHost") {
            if (!value.is_string()) {
                report(pointer, "expected a string");
            } else if (const std::string host = value.get<std::string>(); !host.empty() && !IsValidHost(host)) {
                report(pointer, "expected a host name or address with an optional :port, not " + QuoteForMessage(host));
            } else {
                // The host declared in the condition above is still in scope here. An empty one is
                // stored without a report, and LookupUrl then says that no host is set.
                settings.serviceHost = host;
            }
        } else if (key == "caBundle") {
            if (!value.is_string()) {
                report(pointer, "expected a file path");
            } else if (const std::string path = value.get<std::string>(); !path.empty()) {
                const std::filesystem::path bundle(path);
                settings.caBundle = bundle.is_absolute() ? bundle : contentFolder / bundle;
            }
        } else if (key == "timeoutSeconds") {
            // Anything that is not a number becomes -1, so it fails the lower bound and shares the
            // range message.
            const double seconds = value.is_number() ? value.get<double>() : -1.0;
            if (!std::isfinite(seconds) || seconds < 0.5 || seconds > 120.0) {
                report(pointer, "expected seconds between 0.5 and 120");
            } else {
                settings.timeoutSeconds = seconds;
            }
        } else if (key == "maxResponseBytes") {
            // Only JSON integers count: 16384.0 is refused. An unsigned value too large for
            // int64_t turns negative and fails the lower bound.
            const bool whole = value.is_number_integer();
            const int64_t bytes = whole ? value.get<int64_t>() : 0;
            if (!whole || bytes < 256 || bytes > 1024 * 1024) {
                report(pointer, "expected a whole number of bytes between 256 and 1048576");
            } else {
                settings.maxResponseBytes = static_cast<size_t>(bytes);
            }
        } else {
            report(pointer, "unknown setting (serviceHost, caBundle, timeoutSeconds, maxResponseBytes)");
        }
    }
    return settings;
}

AreaAdSettings AreaAdSettings::Load(const std::filesystem::path& contentFolder) {
    const std::filesystem::path path = contentFolder / kFileName;
    std::error_code ec;
    // With the error code this does not throw; a path that cannot be examined counts as missing
    // and gives the defaults without a log line.
    if (!std::filesystem::exists(path, ec)) return {};
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, error);
    if (!text) {
        Log::Error(ContentError{path.generic_string(), "", error}.ToString());
        return {};
    }
    return FromText(path.generic_string(), *text, contentFolder);
}

}  // namespace Lumora
