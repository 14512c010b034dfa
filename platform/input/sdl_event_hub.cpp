#include "platform/input/sdl_event_hub.h"

#include <algorithm>
#include <vector>

namespace fh {

namespace {
struct Entry {
    SdlEventHub::ListenerId id;
    SdlEventHub::Listener fn;  // empty once removed
};
std::vector<Entry> g_listeners;
SdlEventHub::ListenerId g_nextId = 1;
int g_dispatching = 0;

void Compact() {
    if (g_dispatching == 0) std::erase_if(g_listeners, [](const Entry& e) { return !e.fn; });
}
}  // namespace

SdlEventHub::ListenerId SdlEventHub::AddListener(Listener fn) {
    if (!fn) return 0;
    const ListenerId id = g_nextId++;
    g_listeners.push_back(Entry{id, std::move(fn)});
    return id;
}

void SdlEventHub::RemoveListener(ListenerId id) {
    for (auto& e : g_listeners)
        if (e.id == id) e.fn = nullptr;
    Compact();
}

void SdlEventHub::Dispatch(const SDL_Event& event) {
    ++g_dispatching;
    // By index: a listener may add or remove listeners; ones added now first hear the next event.
    const std::size_t n = g_listeners.size();
    for (std::size_t i = 0; i < n; ++i) {
        Listener fn = g_listeners[i].fn;  // a copy: the listener may remove itself mid-call
        if (fn) fn(event);
    }
    --g_dispatching;
    Compact();
}

std::size_t SdlEventHub::listenerCount() {
    return static_cast<std::size_t>(
        std::count_if(g_listeners.begin(), g_listeners.end(), [](const Entry& e) { return bool(e.fn); }));
}

}  // namespace fh
