#pragma once
// Every SDL event the input poller reads is passed on here, so the window layer can follow resizes, focus
// changes and the app going to the background without polling SDL itself.
#include <cstddef>
#include <functional>

union SDL_Event;

namespace fh {

class SdlEventHub {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    using ListenerId = int;

    /// The listener sees every polled event, after the input state has taken it. Returns an id for removal.
    static ListenerId AddListener(Listener fn);
    /// Safe to call from inside a listener; unknown ids are ignored.
    static void RemoveListener(ListenerId id);
    /// Hands one event to every listener in the order they were added.
    static void Dispatch(const SDL_Event& event);
    static std::size_t listenerCount();
};

}  // namespace fh
