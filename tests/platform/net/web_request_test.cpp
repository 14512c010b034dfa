#include "platform/net/web_request.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "tests/platform/net/test_http_server.h"

namespace fh {
namespace {

using namespace std::chrono_literals;
using test::TestHttpServer;

// Polls as the frame loop would. The bound only keeps a broken build from hanging the suite.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 10s) {
    auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        PollWebRequests();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
bool PollUntilDone(const WebRequest& r, std::chrono::milliseconds bound = 10s) {
    return PollUntil([&] { return r.IsDone(); }, bound);
}

class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("NO_PROXY", "127.0.0.1", 1); }  // a proxy in the environment must not see these
    void TearDown() override {
        WebRequest::SetLoopbackOnly(false);
        CancelWebRequests();
        EXPECT_EQ(ActiveWebRequests(), 0);
    }
    TestHttpServer server;
};

TEST_F(WebRequestTest, BodyArrivesOnlyThroughThePoll) {
    auto req = WebRequest::Get(server.Url("/hello"));
    EXPECT_FALSE(req->IsDone());
    EXPECT_EQ(ActiveWebRequests(), 1);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(req->IsDone()) << "finished without a poll";

    ASSERT_TRUE(PollUntilDone(*req));
    EXPECT_EQ(req->Error(), "");
    EXPECT_EQ(req->Text(), "hello, fern");
    EXPECT_EQ(req->Status(), 200);
    EXPECT_EQ(ActiveWebRequests(), 0);
}

TEST_F(WebRequestTest, SchemeLetterCaseDoesNotMatter) {
    auto req = WebRequest::Get("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/hello");
    ASSERT_TRUE(PollUntilDone(*req));
    EXPECT_EQ(req->Error(), "");
    EXPECT_EQ(req->Text(), "hello, fern");
}

TEST_F(WebRequestTest, HttpErrorStatusIsAnErrorWithTheBodyKept) {
    auto req = WebRequest::Get(server.Url("/missing"));
    ASSERT_TRUE(PollUntilDone(*req));
    EXPECT_EQ(req->Error(), "HTTP 404");
    EXPECT_EQ(req->Status(), 404);
    EXPECT_EQ(req->Text(), "no such page");
}

TEST_F(WebRequestTest, RedirectsAreFollowedWithinTheLimitOnly) {
    struct Case {
        const char* path;
        long maxRedirects;
        bool ok;
    };
    const Case cases[] = {
        {"/hop/3", 3, true},    // exactly the limit
        {"/hop/4", 3, false},   // one hop too many
        {"/hop/1", 0, false},   // redirects switched off
        {"/hop/20", 5, false},  // the default limit
        {"/to-file", 5, false}, // a redirect may not leave http(s)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WebLimits limits;
        limits.maxRedirects = c.maxRedirects;
        auto req = WebRequest::Get(server.Url(c.path), limits);
        ASSERT_TRUE(PollUntilDone(*req));
        if (c.ok) {
            EXPECT_EQ(req->Error(), "");
            EXPECT_EQ(req->Text(), "landed") << "the bodies of the redirects must not pile up";
        } else {
            EXPECT_NE(req->Error(), "");
            EXPECT_NE(req->Text(), "landed");
        }
    }
    EXPECT_EQ(server.Requests("/hop/0"), 1);
}

TEST_F(WebRequestTest, RefusedAddressesFailAtTheNextPollWithoutConnecting) {
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
    const std::string urls[] = {
        "",
        "ftp://" + hostPort + "/hello",
        "file:///etc/hostname",
        "gopher://" + hostPort + "/hello",
        hostPort + "/hello",  // no scheme
        "http://",
        "not an address",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto req = WebRequest::Get(url);
        EXPECT_FALSE(req->IsDone());
        PollWebRequests();
        ASSERT_TRUE(req->IsDone());
        EXPECT_NE(req->Error(), "");
        EXPECT_EQ(req->Status(), 0);
    }

    WebLimits noTimeLimit;
    noTimeLimit.totalTimeoutMs = 0;  // curl would read 0 as "wait for ever"
    auto req = WebRequest::Get(server.Url("/hello"), noTimeLimit);
    PollWebRequests();
    ASSERT_TRUE(req->IsDone());
    EXPECT_NE(req->Error(), "");

    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST(LoopbackUrl, OnlyThisMachineCounts) {
    const struct {
        const char* url;
        bool loopback;
    } kCases[] = {
        {"http://127.0.0.1:8080/x", true},   {"https://127.255.3.4/", true}, {"http://LOCALHOST/", true},
        {"http://[::1]:9/", true},           {"", false},                    {"http://127.1/", true},
        {"https://www.google.com/generate_204", false},                      {"http://10.0.0.1/", false},
        {"http://0.0.0.0/", false},          {"http://[::2]/", false},       {"ftp://127.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
    };
    for (const auto& c : kCases) EXPECT_EQ(IsLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST_F(WebRequestTest, LoopbackOnlyRunRefusesOtherHostsBeforeAnyLookupAndFollowsNoRedirect) {
    WebRequest::SetLoopbackOnly(true);
    for (const char* url : {"https://www.google.com/generate_204", "http://192.0.2.1/", "http://0.0.0.0:1/",
                            "http://player:hunter2@192.0.2.1/board"}) {
        SCOPED_TRACE(url);
        auto req = WebRequest::Get(url);
        PollWebRequests();
        ASSERT_TRUE(req->IsDone()) << "refused at the first poll: no name lookup, no connection";
        EXPECT_NE(req->Error().find("reaches only this machine"), std::string::npos) << req->Error();
        EXPECT_EQ(req->Error().find("hunter2"), std::string::npos) << "the refusal shows no password";
    }
    auto here = WebRequest::Get(server.Url("/hello"));
    EXPECT_TRUE(PollUntilDone(*here));
    EXPECT_EQ(here->Error(), "");
    EXPECT_EQ(here->Text(), "hello, fern");
    auto hop = WebRequest::Get(server.Url("/hop/1"));
    EXPECT_TRUE(PollUntilDone(*hop));
    EXPECT_EQ(hop->Status(), 302);
    EXPECT_EQ(server.Requests("/hop/0"), 0) << "a server here could point anywhere: no redirect is followed";
    WebRequest::SetLoopbackOnly(false);
}

TEST_F(WebRequestTest, ClosedPortFailsWithoutWaitingForATimeLimit) {
    auto req = WebRequest::Get("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/hello");
    ASSERT_TRUE(PollUntilDone(*req));
    EXPECT_NE(req->Error(), "");
    EXPECT_EQ(req->Error().find("Timeout"), std::string::npos) << req->Error();
    EXPECT_EQ(req->Error().find("timed out"), std::string::npos) << req->Error();
}

TEST_F(WebRequestTest, SilentServerEndsAtTheTotalTimeLimit) {
    WebLimits limits;
    limits.totalTimeoutMs = 300;
    auto req = WebRequest::Get(server.Url("/silent"), limits);
    ASSERT_TRUE(PollUntilDone(*req));
    EXPECT_NE(req->Error().find("timed out"), std::string::npos) << req->Error();
    EXPECT_EQ(server.Requests("/silent"), 1);
}

TEST_F(WebRequestTest, UnansweredConnectEndsAtTheConnectLimit) {
    // A listener with a full accept queue drops further SYNs, so the connect itself never completes.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), len), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        (void)::connect(fd, reinterpret_cast<sockaddr*>(&addr), len);
        fillers.push_back(fd);
    }
    std::this_thread::sleep_for(50ms);

    WebLimits limits;
    limits.connectTimeoutMs = 200;
    limits.totalTimeoutMs = 60000;
    auto req = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", limits);
    // Far below the total limit: only the connect limit can have ended it in time.
    EXPECT_TRUE(PollUntilDone(*req, 5s)) << "the connect limit did not apply";
    EXPECT_NE(req->Error(), "");

    for (int fd : fillers) ::close(fd);
    ::close(listener);
}

TEST_F(WebRequestTest, BodyOverTheLimitIsAnError) {
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        WebLimits limits;
        limits.maxBodyBytes = 1000;
        auto req = WebRequest::Get(server.Url(path), limits);
        ASSERT_TRUE(PollUntilDone(*req));
        EXPECT_EQ(req->Error(), "response body longer than 1000 bytes");

        auto whole = WebRequest::Get(server.Url(path));
        ASSERT_TRUE(PollUntilDone(*whole));
        EXPECT_EQ(whole->Error(), "");
        EXPECT_EQ(whole->Text().size(), 64u * 1024u);
    }
}

TEST_F(WebRequestTest, CancellingEndsInFlightRequestsAndLeavesTheRestWorking) {
    auto a = WebRequest::Get(server.Url("/silent"));
    auto b = WebRequest::Get(server.Url("/silent"));
    auto c = WebRequest::Get(server.Url("/silent"));
    ASSERT_TRUE(PollUntil([&] { return server.Requests("/silent") == 3; }));

    a->Cancel();
    EXPECT_TRUE(a->IsDone());
    EXPECT_EQ(a->Error(), "cancelled");
    b.reset();  // dropping the last reference cancels too
    EXPECT_EQ(ActiveWebRequests(), 1);
    CancelWebRequests();  // engine shutdown
    EXPECT_TRUE(c->IsDone());
    EXPECT_EQ(c->Error(), "cancelled");
    EXPECT_EQ(ActiveWebRequests(), 0);

    auto after = WebRequest::Get(server.Url("/hello"));
    ASSERT_TRUE(PollUntilDone(*after));
    EXPECT_EQ(after->Text(), "hello, fern");
}

TEST_F(WebRequestTest, MovedRequestKeepsItsTransfer) {
    auto req = WebRequest::Get(server.Url("/hello"));
    PollWebRequests();
    WebRequest moved = std::move(*req);
    ASSERT_TRUE(PollUntilDone(moved));
    EXPECT_EQ(moved.Text(), "hello, fern");
    EXPECT_TRUE(req->IsDone());
    EXPECT_NE(req->Error(), "");
}

TEST_F(WebRequestTest, RequestStillHeldAtExitShutsDownCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string url = server.Url("/silent");
    EXPECT_EXIT(
        {
            // Constructed before the first request, so destroyed after the shared transfer state.
            static std::shared_ptr<WebRequest> heldByASingleton;
            heldByASingleton = WebRequest::Get(url);
            PollUntil([&] { return false; }, 100ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A TLS server with a self-signed certificate, run by python3 (its ssl module comes with Debian's python3).
// Throwaway test key and certificate, made for 127.0.0.1 only.
const char* kTestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgSFq/+jDPa0GGiA1Q
cjsz+6swDWdComtYuhGoBOejxTOhRANCAARcimHusWs+HsrPnwmrh3sCXt/kfoG1
wY6zwutJfPUHR/l6y2AUw7qq+mHKA/5W/3agFYm9RqHPnm2DQj9XN3kl
-----END PRIVATE KEY-----
)";
const char* kTestCert = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUAa0DXmyEkkxkVbSoJkt3FHsXqsYwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyMzAzMzIxMloYDzIxMjYxMTI5
MDMzMjEyWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARcimHusWs+HsrPnwmrh3sCXt/kfoG1wY6zwutJfPUHR/l6y2AUw7qq
+mHKA/5W/3agFYm9RqHPnm2DQj9XN3klo2QwYjAdBgNVHQ4EFgQU4VUH76O02t1C
SoumI8o9dTA214IwHwYDVR0jBBgwFoAU4VUH76O02t1CSoumI8o9dTA214IwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQDFb3Q6uw+dXMfhNMv5CjxzRAcma3Jz4E5YcaLUl99adQIhAMeMsijqfuSnrGer
gYRnPOceSO+Pz1vINKJMrcJ8E4MG
-----END CERTIFICATE-----
)";
// Prints its port, serves one connection, then prints "served" or "rejected <reason>".
const char* kTlsServer = R"(
import socket, ssl, sys
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(sys.argv[1], sys.argv[2])
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(4)
s.settimeout(20)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
c.settimeout(20)
try:
    t = ctx.wrap_socket(c, server_side=True)
    t.recv(4096)
    t.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecret")
    print("served", flush=True)
except ssl.SSLError as e:
    print("rejected", e.reason, flush=True)
)";

bool PythonFound() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (::access((dirs.substr(start, end - start) + "/python3").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

class PythonProcess {
public:
    explicit PythonProcess(std::vector<std::string> args) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>("python3"));
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp("python3", argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~PythonProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    // The next line of output, or "" once the process has ended or stayed silent for the bound.
    std::string ReadLine(const std::function<void()>& whileWaiting, std::chrono::milliseconds bound = 10s) {
        auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 1) > 0) {
                char buf[256];
                ssize_t n = ::read(out_, buf, sizeof buf);
                if (n <= 0) return "";
                buffer_.append(buf, static_cast<size_t>(n));
            }
            whileWaiting();
        }
        return "";
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

TEST_F(WebRequestTest, HttpsRejectsACertificateTheSystemDoesNotTrust) {
    const std::string stem = ::testing::TempDir() + "fh_net_" + std::to_string(::getpid());
    const std::string key = stem + "_key.pem", cert = stem + "_cert.pem";
    struct RemoveAtEnd {
        std::string a, b;
        ~RemoveAtEnd() {
            std::remove(a.c_str());
            std::remove(b.c_str());
        }
    } cleanup{key, cert};
    std::ofstream(key) << kTestKey;
    std::ofstream(cert) << kTestCert;
    if (!PythonFound()) GTEST_SKIP() << "python3 is needed for this test";
    PythonProcess tls({"-c", kTlsServer, cert, key});
    std::string port = tls.ReadLine([] {});
    ASSERT_FALSE(port.empty()) << "the python TLS server did not start";

    auto req = WebRequest::Get("https://127.0.0.1:" + port + "/");
    ASSERT_TRUE(PollUntilDone(*req));
    EXPECT_NE(req->Error(), "");
    EXPECT_EQ(req->Text(), "");
    // The server saw the client abort the handshake over its certificate, so TLS itself was working.
    std::string outcome = tls.ReadLine(PollWebRequests);
    EXPECT_EQ(outcome.rfind("rejected", 0), 0u) << outcome;
    EXPECT_NE(outcome.find("ALERT"), std::string::npos) << outcome;
}

}  // namespace
TEST(UrlForLog, CredentialsBeforeTheHostAreHidden) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://user:pw@example.com/v.json", "https://***@example.com/v.json"},
        {"http://user@host:8080", "http://***@host:8080"},
        {"http://a:b@c@host/p?q=x@y#f@g", "http://***@host/p?q=x@y#f@g"},
        {"https://example.com/mail@me", "https://example.com/mail@me"},
        {"https://example.com?to=a@b", "https://example.com?to=a@b"},
        {"user:pw@host/x", "***@host/x"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UrlForLog(in), out) << in;
}

}  // namespace fh
