#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Lumora {

// The IP-lookup service of AreaAdMgr, from content/publisher/AreaAdMgr.json:
//   { "serviceHost": "ip.example.com",   // host name or address, optional ":port"; nothing else
//     "caBundle": "",                    // PEM file of the CAs to trust instead of the system's
//                                        // (relative paths from the content folder); "": system
//     "timeoutSeconds": 10,              // the whole request, 0.5 .. 120
//     "maxResponseBytes": 16384 }        // longer answers fail, 256 .. 1048576
// Every key is optional; a missing file gives the defaults (no host: the lookup is refused and
// says why). A broken file or value is logged as "<file>: <JSON pointer>: <problem>" and that
// value keeps its default.
struct AreaAdSettings {
    static constexpr const char* kFileName = "publisher/AreaAdMgr.json";
    static constexpr const char* kLookupPath = "/getIp";

    std::string serviceHost;
    std::filesystem::path caBundle;  // resolved against the content folder; empty: the system's store
    double timeoutSeconds = 10.0;
    size_t maxResponseBytes = 16 * 1024;

    static AreaAdSettings Load(const std::filesystem::path& contentFolder);
    static AreaAdSettings FromText(const std::string& file, const std::string& text,
                                   const std::filesystem::path& contentFolder);

    // "https://<host>/getIp"; empty with *error when no usable host is set.
    std::string LookupUrl(std::string* error) const;
    // Letters, digits, '.', '-' and an optional ":port": the setting can name a host and
    // nothing else (no path, query, credentials or scheme of its own).
    static bool IsValidHost(const std::string& host);
};

}  // namespace Lumora
