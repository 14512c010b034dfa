#pragma once
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace fh::test {

/// A tiny HTTP server on 127.0.0.1 that answers GET /<path> with a body the test sets (200), and 404
/// for any other path. Connections are served one at a time on the server's own thread.
class DocServer {
public:
    DocServer();
    ~DocServer();
    DocServer(const DocServer&) = delete;
    DocServer& operator=(const DocServer&) = delete;

    void Serve(const std::string& path, std::string body);
    std::string Url(const std::string& path) const;
    int Requests(const std::string& path) const;

private:
    void Loop();
    void Answer(int fd);

    int listenFd_ = -1;
    int wakeFd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> requests_;
    std::thread thread_;
};

}  // namespace fh::test
