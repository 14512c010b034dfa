#pragma once
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fh::test {

/// A tiny HTTP/1.1 server on 127.0.0.1, one thread per connection. A document the test serves is answered 200
/// as JSON; any other path gets a fixed answer:
///   /hello          200 "hello, fern"
///   /missing        404 "no such page"
///   /hop/N          302 to /hop/N-1 (body "moved"); /hop/0 is 200 "landed"
///   /to-file        302 to file:///etc/hostname
///   /silent         reads the request and never answers
///   /big            200 with a 64 KiB body and a Content-Length
///   /big-chunked    the same body chunked, no length announced
class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();  // wakes silent connections and joins every thread
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// Answers GET path with body from now on, ahead of the fixed answers.
    void Serve(const std::string& path, std::string body);
    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    /// Requests received so far for path.
    int Requests(const std::string& path) const;
    int TotalRequests() const;

private:
    void AcceptLoop();
    void Serve(int fd);

    int listenFd_ = -1;
    int wakeFd_ = -1;  // eventfd: readable once the server stops
    int port_ = 0;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, int> requests_;
    std::map<std::string, std::string> documents_;
};

/// A port on 127.0.0.1 where nothing listens (bound, then closed).
int ClosedPort();

}  // namespace fh::test
