#pragma once
#include <memory>
#include <string>

namespace fh {
namespace detail {
struct WebTransferBase;
}

/// Bounds of one request, so that an unreachable or silent server ends with an error instead of a wait.
struct WebLimits {
    long connectTimeoutMs = 5000;     ///< until the connection (and TLS handshake) is up
    long totalTimeoutMs = 10000;      ///< the whole request, redirects included
    long maxRedirects = 5;            ///< one more hop than this is an error
    long maxBodyBytes = 4L << 20;     ///< a longer body is an error rather than a memory spike

    bool operator==(const WebLimits&) const = default;
};

/// One asynchronous GET over http or https (https verified against the system's certificates).
///
/// All transfers share one curl multi handle that PollWebRequests drives from the main thread: no
/// worker thread and no locks, and a request can only finish inside that poll, so the game never sees
/// a result change in the middle of a frame. A timed sequence waits with WaitUntil([&]{ return
/// req->IsDone(); }). Every call here belongs to the main thread.
class WebRequest {
public:
    /// Starts a GET. A bad address, a scheme other than http/https or bad limits make no connection;
    /// such a request fails at the next poll like any other.
    static std::shared_ptr<WebRequest> Get(std::string url, WebLimits limits = {});

    /// Cancels the transfer if it is still running.
    ~WebRequest();
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Flips to true inside PollWebRequests (or at Cancel) and stays true; a flag read, cheap per frame.
    bool IsDone() const;
    /// The body of the final response once done (also after an HTTP error); empty before.
    const std::string& Text() const;
    /// Empty on success; otherwise curl's message, "HTTP <status>" for a status of 400 or more, or ours.
    const std::string& Error() const;
    /// The last HTTP status received (0 if none or not done yet).
    long Status() const;
    const std::string& Url() const;

    /// Ends the request now with the error "cancelled"; nothing if already done.
    void Cancel();

    /// While on, a request to any host but this machine (127.0.0.0/8, localhost, [::1]) fails without a
    /// name lookup or a connection, and no redirect is followed. Headless runs and tests turn it on.
    static void SetLoopbackOnly(bool on);
    static bool LoopbackOnly();

private:
    explicit WebRequest(std::unique_ptr<detail::WebTransferBase> transfer);
    std::unique_ptr<detail::WebTransferBase> transfer_;  // stays put when the request moves; curl points at it
};

/// True for an http or https address whose host is this machine: 127.0.0.0/8 written out, localhost or [::1].
bool IsLoopbackUrl(const std::string& url);

/// The address as it may be shown in a log or an error: any user name and password ("user:pw@") before the
/// host become "***@", so credentials never reach a log.
std::string UrlForLog(const std::string& url);

/// Advances every transfer and finishes the ones that ended. The engine calls it once per frame.
void PollWebRequests();
/// Requests started and not yet done.
int ActiveWebRequests();
/// Engine shutdown: ends every request still running with the error "cancelled".
void CancelWebRequests();

}  // namespace fh
