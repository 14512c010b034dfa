#include "platform/input/input.h"

#include <algorithm>
#include <map>

namespace fh {

namespace {
/// One key, button or pointer: what was fed since the last frame, and what the frame shows.
struct Edge {
    bool physical = false;  // the latest state fed
    int downs = 0;          // presses fed since the last frame
    int ups = 0;            // releases fed since the last frame (a tap's release waits here one frame)
    bool held = false;
    bool pressed = false;
    bool released = false;
};

void Feed(Edge& e, bool down) {
    if (down == e.physical) return;  // key repeat, or a release of something never pressed
    e.physical = down;
    (down ? e.downs : e.ups) += 1;
}

void Advance(Edge& e) {
    const bool was = e.held;
    // A press already released before this frame still shows as held for one frame.
    const bool tap = e.downs > 0 && !e.physical;
    e.pressed = e.downs > 0;
    e.released = was && e.ups > 0;
    e.held = e.physical || tap;
    e.downs = 0;
    e.ups = tap ? 1 : 0;
}

bool Idle(const Edge& e) { return !e.physical && !e.held && !e.released && e.downs == 0 && e.ups == 0; }

struct PointerFeed {
    long long id;
    Vec2 position;
    Edge edge;
};

Edge g_keys[static_cast<int>(Key::Count)];
std::map<std::string, Edge> g_buttons;
std::vector<PointerFeed> g_feeds;  // in the order the pointers first went down
std::vector<Pointer> g_pointers;
bool g_controller = false;
bool g_quit = false;

PointerFeed* FindFeed(long long id) {
    for (auto& f : g_feeds)
        if (f.id == id) return &f;
    return nullptr;
}
}  // namespace

bool Input::GetKey(Key k) { return g_keys[static_cast<int>(k)].held; }
bool Input::GetKeyDown(Key k) { return g_keys[static_cast<int>(k)].pressed; }
bool Input::GetKeyUp(Key k) { return g_keys[static_cast<int>(k)].released; }

bool Input::GetButton(const std::string& name) {
    auto it = g_buttons.find(name);
    return it != g_buttons.end() && it->second.held;
}
bool Input::GetButtonDown(const std::string& name) {
    auto it = g_buttons.find(name);
    return it != g_buttons.end() && it->second.pressed;
}
bool Input::GetButtonUp(const std::string& name) {
    auto it = g_buttons.find(name);
    return it != g_buttons.end() && it->second.released;
}

const std::vector<Pointer>& Input::Pointers() { return g_pointers; }
std::vector<Pointer>& Input::MutablePointers() { return g_pointers; }
bool Input::ControllerInUse() { return g_controller; }
bool Input::QuitRequested() { return g_quit; }

void Input::SetKey(Key k, bool down) {
    if (k == Key::Count) return;
    Feed(g_keys[static_cast<int>(k)], down);
}
void Input::SetButton(const std::string& name, bool down) { Feed(g_buttons[name], down); }

void Input::PointerDown(long long id, Vec2 position) {
    PointerFeed* f = FindFeed(id);
    if (!f) f = &g_feeds.emplace_back(PointerFeed{id, position, {}});
    f->position = position;
    Feed(f->edge, true);
}
void Input::PointerMove(long long id, Vec2 position) {
    if (PointerFeed* f = FindFeed(id)) f->position = position;
}
void Input::PointerUp(long long id, Vec2 position) {
    if (PointerFeed* f = FindFeed(id)) {
        f->position = position;
        Feed(f->edge, false);
    }
}

void Input::SetControllerInUse(bool on) { g_controller = on; }
void Input::SetQuitRequested(bool on) { g_quit = on; }

void Input::ReleaseAll() {
    for (auto& e : g_keys) Feed(e, false);
    for (auto& [name, e] : g_buttons) Feed(e, false);
    for (auto& f : g_feeds) Feed(f.edge, false);
}

void Input::BeginFrame() {
    for (auto& e : g_keys) Advance(e);
    for (auto& [name, e] : g_buttons) Advance(e);
    g_pointers.clear();
    for (auto& f : g_feeds) {
        Advance(f.edge);
        if (f.edge.held || f.edge.released)
            g_pointers.push_back(Pointer{f.id, f.position, f.edge.held, f.edge.pressed, f.edge.released, false});
    }
    std::erase_if(g_feeds, [](const PointerFeed& f) { return Idle(f.edge); });
}

void Input::Reset() {
    for (auto& e : g_keys) e = Edge{};
    g_buttons.clear();
    g_feeds.clear();
    g_pointers.clear();
    g_controller = false;
    g_quit = false;
}

const char* KeyName(Key k) {
    switch (k) {
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Space: return "Space";
        case Key::Escape: return "Escape";
        case Key::Enter: return "Enter";
        case Key::F11: return "F11";
        case Key::Count: break;
    }
    return "?";
}

bool ParseKey(const std::string& name, Key* out) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        if (name == KeyName(static_cast<Key>(i))) {
            *out = static_cast<Key>(i);
            return true;
        }
    return false;
}

}  // namespace fh
