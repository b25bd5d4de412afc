#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Lumora {

// A tiny HTTP/1.1 server on 127.0.0.1 (port chosen by the system) that answers by path:
//   /hello          200 "hello"
//   /missing        404 "no such page"
//   /silent         reads the request and never answers
//   /big            200, 2 MiB body with no Content-Length (ends when the connection closes)
//   /redirect-file  302 to file:///etc/passwd
//   /loop           302 to itself
// Each connection gets its own thread; Stop() (and the destructor) ends them all.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    void Stop();

    // A port on 127.0.0.1 that nothing listens on (bound, then released).
    static int UnusedPort();

private:
    void AcceptLoop();
    void Serve(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace Lumora
