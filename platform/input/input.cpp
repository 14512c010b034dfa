#include "platform/input/input.h"

#include <map>

namespace fh {

namespace {
struct Edge {
    bool want = false;  // state fed since the last frame
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool tapPending = false;  // pressed and released between two frames still counts as a press
};
Edge g_keys[static_cast<int>(Key::Count)];
std::map<std::string, Edge> g_buttons;
std::vector<Pointer> g_pointers;
bool g_controller = false;

void Advance(Edge& e) {
    bool was = e.held;
    bool now = e.want || e.tapPending;
    e.pressed = now && !was;
    e.released = !now && was;
    e.held = now;
    if (e.tapPending) {
        e.tapPending = false;
        // A tap: down this frame, released next frame.
    }
}
void Feed(Edge& e, bool down) {
    if (down && !e.want && !e.held) e.tapPending = true;
    e.want = down;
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

void Input::SetKey(Key k, bool down) { Feed(g_keys[static_cast<int>(k)], down); }
void Input::SetButton(const std::string& name, bool down) { Feed(g_buttons[name], down); }
void Input::SetControllerInUse(bool on) { g_controller = on; }

void Input::BeginFrame() {
    for (auto& e : g_keys) Advance(e);
    for (auto& [name, e] : g_buttons) Advance(e);
}

void Input::Reset() {
    for (auto& e : g_keys) e = Edge{};
    g_buttons.clear();
    g_pointers.clear();
    g_controller = false;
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
