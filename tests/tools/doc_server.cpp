/*
 * Serves bodies set by a test over HTTP on a loopback port, from one background thread. Loop
 * accepts a connection, Answer reads one request and replies, and the connection is then closed.
 * Bodies and request counts are shared with the test's thread under one mutex, and an eventfd
 * tells the server thread to stop while it waits for input.
 */
#include "tests/tools/doc_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace fh::test {
namespace {

// Waits until fd is readable; false once the server is stopping.
bool Readable(int fd, int wakeFd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    while (::poll(fds, 2, -1) >= 0) {
        if (fds[1].revents) return false;
        if (fds[0].revents) return true;
    }
    return false;
}

}  // namespace

DocServer::DocServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The zeroed address asks for port 0, which lets the system pick a free one; getsockname then
    // reads back which it was.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { Loop(); });
}

// Nothing reads the eventfd, so one write leaves it readable for a poll in Answer and for the next
// one in Loop. The join comes before the closes because the thread uses both descriptors.
DocServer::~DocServer() {
    std::uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
    thread_.join();
    ::close(listenFd_);
    ::close(wakeFd_);
}

void DocServer::Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
}

std::string DocServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int DocServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

void DocServer::Loop() {
    while (Readable(listenFd_, wakeFd_)) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        Answer(fd);
        ::close(fd);
    }
}

void DocServer::Answer(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!Readable(fd, wakeFd_)) return;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    // For "GET /a.json HTTP/1.1" start is 4 and the next space is at 11, which gives "/a.json".
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::string status = "404 Not Found", body = "no such document";
    {
        // The body is copied under the lock and sent after it, so a slow client does not hold up
        // Serve. Unknown paths are counted too.
        std::lock_guard lock(mutex_);
        ++requests_[path];
        if (auto it = bodies_.find(path); it != bodies_.end()) {
            status = "200 OK";
            body = it->second;
        }
    }
    const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < reply.size()) {
        // One send may take only part of the reply. MSG_NOSIGNAL turns a closed connection into an
        // error return instead of a SIGPIPE.
        ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace fh::test
