#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Lumora::Testing {

// A throw-away TLS identity for a test server: a self-signed certificate (it is its own
// authority, so a client trusts it by taking certFile as its CA bundle) and its key.
struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    // Makes one in `folder` with the openssl command (P-256 key, valid for two days), for the
    // subject alternative name `san` ("IP:127.0.0.1", "DNS:elsewhere.invalid"). Nothing, with the
    // reason in *error, when openssl is missing or fails.
    static std::optional<TestCertificate> Make(const std::filesystem::path& folder, const std::string& name,
                                               const std::string& san, std::string* error);
};

// An HTTPS/1.1 server on 127.0.0.1 (port chosen by the system) that answers every GET by its
// path from a table of routes; unknown paths get 404. Each connection has its own thread; Stop()
// (and the destructor) ends them all, also those waiting out a slow answer. Loopback only: it
// works with no network.
class LoopbackHttpsServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        double delaySeconds = 0.0;  // waits this long before answering (a slow service)
        std::string contentType = "application/json; charset=utf-8";
    };

    explicit LoopbackHttpsServer(const TestCertificate& identity);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    // False when the certificate could not be loaded or no port could be had (see Error()).
    bool IsRunning() const { return listener_ >= 0; }
    const std::string& Error() const { return error_; }
    int Port() const { return port_; }
    // "127.0.0.1:<port>", a host setting as the game takes it.
    std::string HostAndPort() const;
    std::string Url(const std::string& path) const;

    // A port on 127.0.0.1 that nothing listens on (bound, then released): a refused connection.
    static int UnusedPort();

    void SetRoute(const std::string& path, Route route);
    // GET requests read for the path so far (handshakes that failed never get that far).
    int RequestCount(const std::string& path) const;
    void Stop();

private:
    void AcceptLoop();
    void Serve(int connection);
    bool Sleep(double seconds) const;  // false when stopped meanwhile

    void* context_ = nullptr;  // SSL_CTX
    int listener_ = -1;
    int port_ = 0;
    std::string error_;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;          // guarded by mutex_
    std::map<std::string, int> requestCounts_;     // guarded by mutex_
    std::vector<std::thread> connections_;         // guarded by mutex_
    std::vector<int> openSockets_;                 // guarded by mutex_
};

}  // namespace Lumora::Testing
