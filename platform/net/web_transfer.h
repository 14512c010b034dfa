#pragma once
// What both web backends (curl on the desktop, the browser's fetch on the web) keep of one request, and the
// checks they share. Private to platform/net.
#include <string>

#include "platform/net/web_request.h"

namespace fh::detail {

/// One request's address, limits and answer: what WebRequest reads. Each backend adds its own handle.
struct WebTransferBase {
    std::string url;
    WebLimits limits;
    std::string refusal;  // why it was refused before any connection (finishes at the next poll)
    bool done = false;
    std::string body;
    std::string error;
    long status = 0;

    virtual ~WebTransferBase() = default;
    /// Ends the transfer with the error message (empty for success).
    virtual void Finish(std::string message) = 0;
};

/// Empty when the limits can be kept, else why not.
std::string CheckLimits(const WebLimits& l);
/// The refusal of a loopback-only run for an address elsewhere (credentials hidden).
std::string LoopbackRefusal(const std::string& url);

}  // namespace fh::detail
