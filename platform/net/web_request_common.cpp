// The parts of a web request that do not depend on how it travels: reading its answer, the address as a log
// may show it, and the checks made before anything connects.
#include <algorithm>

#include "platform/net/web_transfer.h"

namespace fh {

namespace {
const std::string kEmpty;
const std::string kMovedAway = "request was moved away";
bool g_loopbackOnly = false;
}  // namespace

namespace detail {

std::string CheckLimits(const WebLimits& l) {
    // curl reads 0 as "no limit" and -1 redirects as "follow for ever": both would defeat the point.
    if (l.connectTimeoutMs <= 0 || l.totalTimeoutMs <= 0 || l.maxBodyBytes <= 0 || l.maxRedirects < 0)
        return "bad web limits: time limits and body size must be above 0, redirects 0 or more";
    return {};
}

std::string LoopbackRefusal(const std::string& url) {
    return "refused \"" + UrlForLog(url) + "\": this run reaches only this machine (127.0.0.0/8, localhost, [::1])";
}

}  // namespace detail

WebRequest::WebRequest(std::unique_ptr<detail::WebTransferBase> transfer) : transfer_(std::move(transfer)) {}
WebRequest::~WebRequest() = default;
WebRequest::WebRequest(WebRequest&& other) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept = default;

bool WebRequest::IsDone() const { return !transfer_ || transfer_->done; }
const std::string& WebRequest::Text() const { return transfer_ && transfer_->done ? transfer_->body : kEmpty; }
const std::string& WebRequest::Error() const {
    if (!transfer_) return kMovedAway;
    return transfer_->done ? transfer_->error : kEmpty;
}
long WebRequest::Status() const { return transfer_ && transfer_->done ? transfer_->status : 0; }
const std::string& WebRequest::Url() const { return transfer_ ? transfer_->url : kEmpty; }

void WebRequest::Cancel() {
    if (transfer_ && !transfer_->done) transfer_->Finish("cancelled");
}

void WebRequest::SetLoopbackOnly(bool on) { g_loopbackOnly = on; }
bool WebRequest::LoopbackOnly() { return g_loopbackOnly; }

std::string UrlForLog(const std::string& url) {
    // The authority runs from "//" to the first '/', '?' or '#'; credentials end at its last '@'.
    const std::size_t scheme = url.find("//");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 2;
    const std::size_t end = std::min(url.find_first_of("/?#", start), url.size());
    const std::size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start || at >= end) return url;
    return url.substr(0, start) + "***" + url.substr(at);
}

}  // namespace fh
