/*
 * Makes throw-away certificates with the openssl program and serves fixed answers over TLS on the
 * loopback address. The accept thread polls the listener and starts one thread per connection,
 * which does the handshake, reads one request, looks up its route, waits out the delay, answers
 * and closes. The routes, request counts, connection threads and open sockets are shared under
 * mutex_, while stopping_ is an atomic that the loops check between short waits. The TLS context
 * must outlive every connection thread, so the destructor stops the server before freeing it.
 */
#include "https/LoopbackHttpsServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

extern char** environ;

namespace Lumora::Testing {
namespace {

SSL_CTX* Context(void* context) { return static_cast<SSL_CTX*>(context); }

// Takes the oldest entry off the calling thread's OpenSSL error queue; 0 means the queue is empty.
std::string OpenSslError() {
    const unsigned long code = ERR_get_error();
    if (code == 0) return "unknown TLS error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Runs a program with its arguments (no shell), its output into `log`; its exit status or -1.
int Run(const std::vector<std::string>& argv, const std::filesystem::path& log) {
    std::vector<char*> args;
    // posix_spawnp wants non-const pointers but does not change the text; argv owns the strings
    // and outlives the call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must come after the open: stderr becomes a copy of stdout, which by then is the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    // A program ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int BindLoopback(int* port) {
    // Close-on-exec keeps the socket out of programs that the tests spawn, which could otherwise
    // hold the port open.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // The port stays 0, which lets the system choose a free one; getsockname then reads which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    // The caller owns the descriptor. On failure *port is left as it was.
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

bool WriteAll(SSL* ssl, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // SSL_write takes an int length, so the data goes in pieces of at most 1 MiB: 2.5 MiB
        // takes at least three calls.
        const int chunk = static_cast<int>(std::min<size_t>(data.size() - sent, 1 << 20));
        const int n = SSL_write(ssl, data.data() + sent, chunk);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<TestCertificate> TestCertificate::Make(const std::filesystem::path& folder, const std::string& name,
                                                     const std::string& san, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    TestCertificate made{folder / (name + ".crt"), folder / (name + ".key")};
    const std::filesystem::path log = folder / (name + ".log");
    // The key is written without a passphrase (-nodes), so the server can load it without a
    // prompt.
    const int status = Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                            "-nodes", "-days", "2", "-subj", "/CN=Lumora test " + name, "-addext",
                            "subjectAltName=" + san, "-keyout", made.keyFile.string(), "-out", made.certFile.string()},
                           log);
    // On failure the program's own output, read back from the log, becomes part of the reason.
    if (status != 0 || !std::filesystem::exists(made.certFile, ec)) {
        std::ostringstream why;
        why << "openssl req " << (status < 0 ? "could not run" : "exited with " + std::to_string(status)) << ": "
            << std::ifstream(log).rdbuf();
        if (error) *error = why.str();
        return std::nullopt;
    }
    return made;
}

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificate& identity) {
    // A client that gives up (a time-out) closes its end while an answer is written; that must
    // fail the write, not end the test program.
    ::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    context_ = context;
    if (!context || SSL_CTX_use_certificate_chain_file(context, identity.certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, identity.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        error_ = "cannot load the certificate: " + OpenSslError();
        return;
    }
    listener_ = BindLoopback(&port_);
    if (listener_ < 0) {
        error_ = "no loopback port";
        return;
    }
    // Started last, because the thread uses context_ and listener_ without a lock.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    Stop();
    SSL_CTX_free(Context(context_));
}

std::string LoopbackHttpsServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
std::string LoopbackHttpsServer::Url(const std::string& path) const { return "https://" + HostAndPort() + path; }

// Gives 0 when no port could be bound.
int LoopbackHttpsServer::UnusedPort() {
    int port = 0;
    const int fd = BindLoopback(&port);
    if (fd >= 0) ::close(fd);
    return port;
}

// Replaces an earlier route of the path. A request already looked up answers from its own copy.
void LoopbackHttpsServer::SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

int LoopbackHttpsServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requestCounts_.find(path);
    return it == requestCounts_.end() ? 0 : it->second;
}

// The order matters: joining the accept thread first means that no connection can be added after
// the list is taken. A second call finds nothing left to join or close.
void LoopbackHttpsServer::Stop() {
    stopping_ = true;
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // Wakes connections blocked in a read.
        for (int fd : openSockets_) ::shutdown(fd, SHUT_RDWR);
        connections.swap(connections_);
    }
    // Joined without the lock, since each connection thread needs mutex_ to remove its socket
    // before it ends.
    for (std::thread& thread : connections) thread.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

bool LoopbackHttpsServer::Sleep(double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        // Short naps let a long delay end soon after Stop() sets the flag.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopping_;
}

void LoopbackHttpsServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to check stopping_ even when no client connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // A peer that stops talking cannot hold a thread for long.
        timeval timeout{5, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        std::lock_guard lock(mutex_);
        openSockets_.push_back(connection);
        // A finished thread stays in the list until Stop() joins it.
        connections_.emplace_back([this, connection] { Serve(connection); });
    }
}

void LoopbackHttpsServer::Serve(int connection) {
    SSL* ssl = SSL_new(Context(context_));
    if (ssl && SSL_set_fd(ssl, connection) == 1 && SSL_accept(ssl) == 1) {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the headers, or gives up on reaching 64 KiB.
        while (!stopping_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 64 * 1024) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        const size_t start = request.find(' ');
        // For "GET /a HTTP/1.1" start is 3 and end is 6, so the path is the 2 characters from
        // index 4.
        const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end != std::string::npos && request.compare(0, start, "GET") == 0) {
            const std::string path = request.substr(start + 1, end - start - 1);
            Route route{404, "no such page", 0.0, "text/plain"};
            {
                std::lock_guard lock(mutex_);
                // Counted before the delay and for unknown paths too, so a request whose client
                // gives up waiting still counts.
                ++requestCounts_[path];
                // The route is copied so that the delay and the write run without the lock.
                if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
            }
            if (Sleep(route.delaySeconds)) {
                WriteAll(ssl, "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                                  "\r\nContent-Type: " + route.contentType + "\r\nContent-Length: " +
                                  std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body);
                SSL_shutdown(ssl);
            }
        }
    }
    // Frees the TLS state only: SSL_set_fd leaves closing the socket to its owner. A null ssl is
    // allowed.
    SSL_free(ssl);
    {
        std::lock_guard lock(mutex_);
        // Removed and closed under one lock, or Stop() could shut down a descriptor number that
        // the system has already given to something else.
        std::erase(openSockets_, connection);
        ::close(connection);
    }
    ERR_clear_error();
}

}  // namespace Lumora::Testing
