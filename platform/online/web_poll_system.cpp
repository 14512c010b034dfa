/*
 * Hands the engine's start-of-frame call on to PollWebRequests.
 */
#include "platform/online/web_poll_system.h"

#include "platform/net/web_request.h"

namespace fh {

void WebPollSystem::BeginFrame() { PollWebRequests(); }

}  // namespace fh
