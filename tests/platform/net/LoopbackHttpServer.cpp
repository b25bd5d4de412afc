#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumora {
namespace {

int BindLoopback(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string Answer(int status, const char* reason, const std::string& body, const std::string& extraHeaders = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = BindLoopback(&port_);
    if (listener_ >= 0 && ::listen(listener_, 16) == 0) {
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Stop() {
    stopping_ = true;
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (std::thread& thread : connections) thread.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

int LoopbackHttpServer::UnusedPort() {
    int port = 0;
    int fd = BindLoopback(&port);
    if (fd >= 0) ::close(fd);
    return port;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] { Serve(connection); });
    }
}

void LoopbackHttpServer::Serve(int connection) {
    std::string request;
    char buffer[4096];
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);

    if (path == "/hello") {
        SendAll(connection, Answer(200, "OK", "hello"));
    } else if (path == "/silent") {
        while (!stopping_) ::usleep(10 * 1000);
    } else if (path == "/big") {
        SendAll(connection, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::string chunk(64 * 1024, 'x');
        for (int i = 0; i < 32 && !stopping_; ++i) {
            if (!SendAll(connection, chunk)) break;
        }
    } else if (path == "/redirect-file") {
        SendAll(connection, Answer(302, "Found", "", "Location: file:///etc/passwd\r\n"));
    } else if (path == "/loop") {
        SendAll(connection, Answer(302, "Found", "", "Location: /loop\r\n"));
    } else {
        SendAll(connection, Answer(404, "Not Found", "no such page"));
    }
    ::close(connection);
}

}  // namespace Lumora
