/*
 * Runs HTTP GET requests over curl without blocking the caller. WebRequest::Get checks the address
 * and limits, then either starts a transfer or stores a refusal; in both cases the transfer joins
 * a shared unfinished list. Nothing advances until PollWebRequests is called, which ends refused
 * transfers, lets curl move the others and collects the results. Completion, refusal and
 * cancellation all go through WebTransfer::Finish, where an empty message means success.
 */
#include "platform/net/web_request.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/net/web_transfer.h"

namespace fh {
namespace detail {

struct WebTransfer;

// One curl multi handle for every request, driven only by PollWebRequests on the main thread. Each
// transfer holds a reference, so a request that outlives the engine (a static, say) still cleans up
// against a live handle at exit.
class WebMulti {
public:
    WebMulti() {
        // The function-local static runs curl's global setup once, however many WebMulti objects
        // are made. If it fails, handle stays null and Get refuses requests.
        static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (curlReady) handle = curl_multi_init();
    }
    // curl wants easy handles detached before their multi handle is cleaned up. That holds because
    // each transfer releases its own in its destructor body, before dropping its reference to this
    // object.
    ~WebMulti() {
        if (handle) curl_multi_cleanup(handle);
    }
    // A copy would clean up the same handle twice.
    WebMulti(const WebMulti&) = delete;
    WebMulti& operator=(const WebMulti&) = delete;

    CURLM* handle = nullptr;
    // Non-owning pointers: a transfer must leave the list when it finishes or is destroyed, or the
    // next poll would follow a dangling pointer.
    std::vector<WebTransfer*> unfinished;  // running, or refused and waiting for the next poll
};

struct WebTransfer final : WebTransferBase {
    std::shared_ptr<WebMulti> multi;
    CURL* easy = nullptr;  // null when refused before any connection
    bool bodyTooLong = false;
    // curl writes into this buffer during the transfer, so the object must stay at one address
    // while easy is alive.
    char curlError[CURL_ERROR_SIZE] = {};

    // Destroying an unfinished transfer cancels it. Finish has already taken a done one off the
    // list, so only the others need Unlist.
    ~WebTransfer() override {
        ReleaseEasy();
        if (!done) Unlist();
    }

    void ReleaseEasy() {
        if (!easy) return;
        // Detach first, then destroy; the null afterwards makes a second call harmless.
        curl_multi_remove_handle(multi->handle, easy);
        curl_easy_cleanup(easy);
        easy = nullptr;
    }
    void Unlist() {
        auto& list = multi->unfinished;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // May be called while the list is being walked, so callers iterate over a copy. The easy
    // handle is gone afterwards, and anything needed from it must be read earlier.
    void Finish(std::string message) override {
        ReleaseEasy();
        Unlist();
        error = std::move(message);
        done = true;
    }
};

}  // namespace detail

namespace {
using detail::WebMulti;
using detail::WebTransfer;

// Stays empty until the first Get creates the object, which is why the other functions test it for
// null. Returned by reference so that Get can fill it in.
std::shared_ptr<WebMulti>& SharedMulti() {
    static std::shared_ptr<WebMulti> multi;
    return multi;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    size_t n = size * count;
    // Tested before appending, so body never exceeds the limit: with 900 bytes held and a limit of
    // 1000, a 200-byte chunk is refused and body stays at 900. Reaching exactly 1000 is allowed.
    if (t->body.size() + n > static_cast<size_t>(t->limits.maxBodyBytes)) {
        // curl itself would report only a write error; this flag lets Complete name the real
        // cause.
        t->bodyTooLong = true;
        return 0;  // anything but n aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

// Empty when the address may be fetched, else why not.
std::string CheckUrl(const std::string& rawUrl) {
    const std::string url = UrlForLog(rawUrl);  // only ever shown; the address checked is rawUrl
    if (url.empty()) return "no web address given";
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::string problem;
    char* scheme = nullptr;
    // With no flags curl does not guess a scheme, so an address such as example.com/x is refused
    // here.
    CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, rawUrl.c_str(), 0);
    if (rc != CURLUE_OK) {
        problem = "not a web address: \"" + url + "\" (" + curl_url_strerror(rc) + ")";
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
        problem = "no scheme in web address \"" + url + "\"";
    } else {
        std::string s = scheme;
        // The cast to unsigned char matters because tolower is undefined for negative char values.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s != "http" && s != "https")
            problem = "unsupported scheme \"" + s + "\" in \"" + url + "\"; only http and https are fetched";
    }
    // scheme is still null if an earlier branch was taken, and curl_free accepts that. Both frees
    // lie on the path shared by every branch.
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

namespace {

// The caller owns the returned handle. It holds pointers to t for the callback, the error buffer
// and the lookup in PollWebRequests, so it must be released before t goes away.
CURL* MakeEasy(WebTransfer& t) {
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // PollWebRequests reads this pointer back to find the transfer that a finished handle belongs
    // to.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.curlError);
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // no redirect into file:// and the like
    // A server on this machine could send a loopback-only run elsewhere: such a run follows no redirect.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, WebRequest::LoopbackOnly() ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, t.limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.limits.totalTimeoutMs);
    // Stops a body whose announced length is too large before it is downloaded; OnBody covers a
    // length that was not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limits.maxBodyBytes));
    // Explicit although they are curl's defaults: the default CA bundle is the system's.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 is the setting that requires the certificate to match the host name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Fernhop/" FH_VERSION);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    return e;
}

void Complete(WebTransfer& t, CURLcode result) {
    // Has to come before Finish, which destroys the easy handle. The status is 0 when no response
    // arrived.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
    std::string message;
    if (t.bodyTooLong || result == CURLE_FILESIZE_EXCEEDED)
        message = "response body longer than " + std::to_string(t.limits.maxBodyBytes) + " bytes";
    else if (result != CURLE_OK)
        message = t.curlError[0] ? t.curlError : curl_easy_strerror(result);
    else if (t.status >= 400)
        message = "HTTP " + std::to_string(t.status);
    // curl counts a 404 as a completed transfer, so the status test above turns it into "HTTP
    // 404". A redirect that was not followed, say 302, is below 400 and ends without an error.
    t.Finish(std::move(message));
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebLimits limits) {
    auto& shared = SharedMulti();
    if (!shared) shared = std::make_shared<WebMulti>();
    auto t = std::make_unique<WebTransfer>();
    t->url = std::move(url);
    t->limits = limits;
    t->multi = shared;
    // The checks run in order and the first reason is kept; each later one is skipped once refusal
    // is set.
    t->refusal = CheckUrl(t->url);
    if (t->refusal.empty() && LoopbackOnly() && !IsLoopbackUrl(t->url)) t->refusal = detail::LoopbackRefusal(t->url);
    if (t->refusal.empty()) t->refusal = detail::CheckLimits(limits);
    if (t->refusal.empty() && !shared->handle) t->refusal = "web requests unavailable: curl did not start";
    if (t->refusal.empty()) {
        t->easy = MakeEasy(*t);
        if (!t->easy || curl_multi_add_handle(shared->handle, t->easy) != CURLM_OK) {
            // The handle was never attached to the multi handle, so it is destroyed directly. With
            // easy null, the next poll finishes the transfer with this refusal.
            if (t->easy) curl_easy_cleanup(t->easy);
            t->easy = nullptr;
            t->refusal = "web requests unavailable: curl could not start a transfer";
        }
    }
    // Refused transfers are listed too, so a caller sees every outcome in the same way, through a
    // poll. Moving the unique_ptr below does not move the object, so this raw pointer stays valid.
    shared->unfinished.push_back(t.get());
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(t)));
}

bool IsLoopbackUrl(const std::string& url) {
    if (!CheckUrl(url).empty()) return false;
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    char* host = nullptr;
    bool loopback = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        std::string h = host;
        std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
        in_addr v4{};
        // curl writes shorthand such as 127.1 out in full; a name other than localhost is never looked up.
        if (h == "localhost" || h == "[::1]") loopback = true;
        else if (inet_pton(AF_INET, h.c_str(), &v4) == 1) loopback = (ntohl(v4.s_addr) >> 24) == 127;
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return loopback;
}

void PollWebRequests() {
    const auto& multi = SharedMulti();
    if (!multi || multi->unfinished.empty()) return;

    bool running = false;
    // Walks a copy because Finish erases from the original list.
    for (WebTransfer* t : std::vector<WebTransfer*>(multi->unfinished)) {
        if (!t->easy)
            t->Finish(t->refusal);
        else
            running = true;
    }
    // With only refused transfers curl is not called at all. This also covers a null multi handle,
    // since no transfer can have an easy handle then.
    if (!running) return;

    int stillRunning = 0;
    CURLMcode rc = curl_multi_perform(multi->handle, &stillRunning);
    // An error here concerns the multi handle as a whole, so every remaining transfer fails with
    // it. Failures of single transfers arrive as messages below.
    if (rc != CURLM_OK) {
        for (WebTransfer* t : std::vector<WebTransfer*>(multi->unfinished))
            t->Finish(std::string("web transfer failed: ") + curl_multi_strerror(rc));
        return;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi->handle, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebTransfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is passed by value because Complete removes the easy handle, after which curl
        // no longer guarantees what msg points to.
        if (t) Complete(*t, msg->data.result);
    }
}

// Includes refused transfers that are waiting for their poll, not just those on the network.
int ActiveWebRequests() {
    const auto& multi = SharedMulti();
    return multi ? static_cast<int>(multi->unfinished.size()) : 0;
}

void CancelWebRequests() {
    const auto& multi = SharedMulti();
    if (!multi) return;
    // The request objects stay valid for their holders and simply read as done with this error.
    for (WebTransfer* t : std::vector<WebTransfer*>(multi->unfinished)) t->Finish("cancelled");
}

}  // namespace fh
