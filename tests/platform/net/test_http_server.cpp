#include "tests/platform/net/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace fh::test {
namespace {

int ListenOnLoopback(int backlog, int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// Waits until fd is readable; false when the server is stopping.
bool WaitReadable(int fd, int wakeFd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    while (true) {
        int n = ::poll(fds, 2, -1);
        if (n < 0) return false;
        if (fds[1].revents) return false;
        if (fds[0].revents) return true;
    }
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string Response(int status, const std::string& reason, const std::string& body, const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

const std::string kBigBody(64 * 1024, 'x');

}  // namespace

TestHttpServer::TestHttpServer() {
    listenFd_ = ListenOnLoopback(16, port_);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
    acceptThread_.join();
    // No new connection threads can appear once the accept loop has ended.
    for (auto& t : connections_) t.join();
    ::close(listenFd_);
    ::close(wakeFd_);
}

void TestHttpServer::Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    documents_[path] = std::move(body);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int TestHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

int TestHttpServer::TotalRequests() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, n] : requests_) total += n;
    return total;
}

void TestHttpServer::AcceptLoop() {
    while (WaitReadable(listenFd_, wakeFd_)) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

void TestHttpServer::Serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!WaitReadable(fd, wakeFd_)) return;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    std::optional<std::string> document;
    {
        std::lock_guard lock(mutex_);
        ++requests_[path];
        if (auto it = documents_.find(path); it != documents_.end()) document = it->second;
    }

    if (document) {
        SendAll(fd, Response(200, "OK", *document, "Content-Type: application/json\r\n"));
    } else if (path == "/hello") {
        SendAll(fd, Response(200, "OK", "hello, fern"));
    } else if (path.rfind("/hop/", 0) == 0) {
        int left = std::stoi(path.substr(5));
        if (left <= 0)
            SendAll(fd, Response(200, "OK", "landed"));
        else
            SendAll(fd, Response(302, "Found", "moved", "Location: /hop/" + std::to_string(left - 1) + "\r\n"));
    } else if (path == "/to-file") {
        SendAll(fd, Response(302, "Found", "moved", "Location: file:///etc/hostname\r\n"));
    } else if (path == "/silent") {
        WaitReadable(wakeFd_, wakeFd_);
    } else if (path == "/big") {
        SendAll(fd, Response(200, "OK", kBigBody));
    } else if (path == "/big-chunked") {
        std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        std::string chunk = "1000\r\n" + std::string(0x1000, 'x') + "\r\n";
        std::string all = head;
        for (size_t i = 0; i < kBigBody.size() / 0x1000; ++i) all += chunk;
        SendAll(fd, all + "0\r\n\r\n");
    } else {
        SendAll(fd, Response(404, "Not Found", "no such page"));
    }
}

int ClosedPort() {
    int port = 0;
    int fd = ListenOnLoopback(1, port);
    ::close(fd);
    return port;
}

}  // namespace fh::test
