// Web requests in the browser build: the browser's fetch (through Emscripten's fetch API) behind the same
// WebRequest interface as the curl build. The browser delivers results between frames; they are held until
// PollWebRequests, so, as on the desktop, a request only finishes inside that poll.
//
// What the browser decides for us: redirects are followed by the browser (the page cannot count them), the
// connection time is part of the one total time limit, and an address on another site answers only when that
// site allows it (CORS); such a refusal comes back as a failed request.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/net/web_request.h"
#include "platform/net/web_transfer.h"

namespace fh {
namespace detail {

struct WebTransfer final : WebTransferBase {
    emscripten_fetch_t* fetch = nullptr;  // null when refused, or once the browser has answered
    double startedMs = 0;
    bool arrived = false;  // the browser has answered; finishes at the next poll
    std::string pendingBody;
    std::string pendingError;
    long pendingStatus = 0;

    ~WebTransfer() override {
        Close();
        if (!done) Unlist();
    }
    void Close();
    void Unlist();
    void Finish(std::string message) override {
        Close();
        Unlist();
        error = std::move(message);
        done = true;
    }
};

namespace {
std::vector<WebTransfer*>& Unfinished() {
    static std::vector<WebTransfer*> list;  // running, answered or refused, waiting for the next poll
    return list;
}
}  // namespace

void WebTransfer::Close() {
    if (!fetch) return;
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);  // aborts it when still running
    fetch = nullptr;
}

void WebTransfer::Unlist() {
    auto& list = Unfinished();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace detail

namespace {
using detail::WebTransfer;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The host part of an address that CheckUrl accepted, lower case ("[::1]" keeps its brackets).
std::string HostOf(const std::string& url) {
    const std::size_t start = url.find("://") + 3;
    std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    std::string authority = url.substr(start, end - start);
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    if (!authority.empty() && authority[0] == '[') host = authority.substr(0, authority.find(']') + 1);
    else if (const std::size_t colon = authority.find(':'); colon != std::string::npos) host = authority.substr(0, colon);
    return Lower(host);
}

// Empty when the address may be fetched, else why not (the same texts as the curl build where they apply).
std::string CheckUrl(const std::string& rawUrl) {
    const std::string url = UrlForLog(rawUrl);  // only ever shown; the address checked is rawUrl
    if (url.empty()) return "no web address given";
    const auto colon = rawUrl.find(':');
    if (colon == std::string::npos || colon == 0) return "no scheme in web address \"" + url + "\"";
    const std::string scheme = Lower(rawUrl.substr(0, colon));
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return "no scheme in web address \"" + url + "\"";
    if (scheme != "http" && scheme != "https")
        return "unsupported scheme \"" + scheme + "\" in \"" + url + "\"; only http and https are fetched";
    if (rawUrl.compare(colon, 3, "://") != 0 || rawUrl.size() == colon + 3 || rawUrl[colon + 3] == '/' ||
        HostOf(rawUrl).empty())
        return "not a web address: \"" + url + "\" (No host part in the URL)";
    for (char c : rawUrl)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return "not a web address: \"" + url + "\" (Bad characters in the URL)";
    return {};
}

void Answered(emscripten_fetch_t* f, bool succeeded) {
    auto* t = static_cast<WebTransfer*>(f->userData);
    if (!t) return;
    t->pendingStatus = f->status;
    const bool tooLong = f->numBytes > static_cast<unsigned long long>(t->limits.maxBodyBytes);
    if (tooLong) {
        t->pendingError = "response body longer than " + std::to_string(t->limits.maxBodyBytes) + " bytes";
    } else {
        if (f->data && f->numBytes > 0) t->pendingBody.assign(f->data, static_cast<std::size_t>(f->numBytes));
        if (f->status >= 400) {
            t->pendingError = "HTTP " + std::to_string(f->status);
        } else if (!succeeded || f->status == 0) {
            const double took = emscripten_get_now() - t->startedMs;
            if (took >= static_cast<double>(t->limits.totalTimeoutMs))
                t->pendingError = "Timeout was reached: no answer within " + std::to_string(t->limits.totalTimeoutMs) + " ms";
            else
                t->pendingError = "Couldn't connect to server: the browser could not fetch \"" + UrlForLog(t->url) +
                                  "\" (offline, refused, or not allowed from this page)";
            t->pendingBody.clear();
        }
    }
    t->fetch = nullptr;
    f->userData = nullptr;
    emscripten_fetch_close(f);
    t->arrived = true;
}

void OnSuccess(emscripten_fetch_t* f) { Answered(f, true); }
void OnError(emscripten_fetch_t* f) { Answered(f, false); }
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebLimits limits) {
    auto t = std::make_unique<WebTransfer>();
    t->url = std::move(url);
    t->limits = limits;
    t->refusal = CheckUrl(t->url);
    if (t->refusal.empty() && LoopbackOnly() && !IsLoopbackUrl(t->url)) t->refusal = detail::LoopbackRefusal(t->url);
    if (t->refusal.empty()) t->refusal = detail::CheckLimits(limits);
    if (t->refusal.empty()) {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
        attr.userData = t.get();
        attr.onsuccess = OnSuccess;
        attr.onerror = OnError;
        t->startedMs = emscripten_get_now();
        t->fetch = emscripten_fetch(&attr, t->url.c_str());
        if (!t->fetch) t->refusal = "web requests unavailable: the browser could not start a fetch";
    }
    detail::Unfinished().push_back(t.get());
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(t)));
}

bool IsLoopbackUrl(const std::string& url) {
    if (!CheckUrl(url).empty()) return false;
    const std::string h = HostOf(url);
    in_addr v4{};
    if (h == "localhost" || h == "[::1]") return true;
    return inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

void PollWebRequests() {
    for (WebTransfer* t : std::vector<WebTransfer*>(detail::Unfinished())) {
        if (!t->refusal.empty()) {
            t->Finish(t->refusal);
        } else if (t->arrived) {
            t->body = std::move(t->pendingBody);
            t->status = t->pendingStatus;
            t->Finish(std::move(t->pendingError));
        }
    }
}

int ActiveWebRequests() { return static_cast<int>(detail::Unfinished().size()); }

void CancelWebRequests() {
    for (WebTransfer* t : std::vector<WebTransfer*>(detail::Unfinished())) t->Finish("cancelled");
}

}  // namespace fh
