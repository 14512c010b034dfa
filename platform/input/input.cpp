/*
 * Turns presses and releases that arrive at any moment into a state that holds still for a whole
 * frame. The feeding calls count changes in an Edge and store pointer positions; BeginFrame turns
 * the counts into held, pressed and released and rebuilds the pointer list, which the getters then
 * read. The controller and quit flags skip this step and change at once. All of it sits in the one
 * InputState that State() returns for the current engine.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <map>

#include "platform/core/engine.h"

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

// Moves only `physical` and the counts. What the getters show stays put until Advance, so a change
// in the middle of a frame is not seen half way through it.
void Feed(Edge& e, bool down) {
    if (down == e.physical) return;  // key repeat, or a release of something never pressed
    e.physical = down;
    (down ? e.downs : e.ups) += 1;
}

// For a tap on an idle key, downs and ups are both 1 and physical is false: this frame shows
// pressed and held, and the next shows released. For a held key let go and pressed again, the
// counts are the same but physical is true: one frame shows released, pressed and held together.
void Advance(Edge& e) {
    const bool was = e.held;
    // A press already released before this frame still shows as held for one frame.
    const bool tap = e.downs > 0 && !e.physical;
    e.pressed = e.downs > 0;
    // Needs the key to have been held last frame, so a tap does not show its release in the same
    // frame as its press.
    e.released = was && e.ups > 0;
    e.held = e.physical || tap;
    e.downs = 0;
    // The tap's release is carried over as a count of 1; without it the next frame would drop held
    // and never show released.
    e.ups = tap ? 1 : 0;
}

// Pressed needs no test of its own, since a frame that shows pressed also shows held.
bool Idle(const Edge& e) { return !e.physical && !e.held && !e.released && e.downs == 0 && e.ups == 0; }

struct PointerFeed {
    long long id;
    Vec2 position;
    Edge edge;
};

// What the current engine's input shows: each engine starts with nothing held.
struct InputState {
    Edge keys[static_cast<int>(Key::Count)];
    std::map<std::string, Edge> buttons;
    std::vector<PointerFeed> feeds;  // in the order the pointers first went down
    std::vector<Pointer> pointers;
    bool controller = false;
    bool quit = false;
};

InputState& State() { return CurrentState<InputState>(); }

PointerFeed* FindFeed(long long id) {
    for (auto& f : State().feeds)
        if (f.id == id) return &f;
    return nullptr;
}
}  // namespace

bool Input::GetKey(Key k) { return State().keys[static_cast<int>(k)].held; }
bool Input::GetKeyDown(Key k) { return State().keys[static_cast<int>(k)].pressed; }
bool Input::GetKeyUp(Key k) { return State().keys[static_cast<int>(k)].released; }

bool Input::GetButton(const std::string& name) {
    const auto& buttons = State().buttons;
    // Uses find rather than indexing, so asking about a name never fed reads as false and adds no
    // entry.
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.held;
}
bool Input::GetButtonDown(const std::string& name) {
    const auto& buttons = State().buttons;
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.pressed;
}
bool Input::GetButtonUp(const std::string& name) {
    const auto& buttons = State().buttons;
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.released;
}

const std::vector<Pointer>& Input::Pointers() { return State().pointers; }
std::vector<Pointer>& Input::MutablePointers() { return State().pointers; }
bool Input::ControllerInUse() { return State().controller; }
bool Input::QuitRequested() { return State().quit; }

void Input::SetKey(Key k, bool down) {
    // Count is the array's size, so it has no slot of its own.
    if (k == Key::Count) return;
    Feed(State().keys[static_cast<int>(k)], down);
}
void Input::SetButton(const std::string& name, bool down) { Feed(State().buttons[name], down); }

void Input::PointerDown(long long id, Vec2 position) {
    PointerFeed* f = FindFeed(id);
    // New pointers go at the end, which keeps the list in the order of first touch.
    if (!f) f = &State().feeds.emplace_back(PointerFeed{id, position, {}});
    f->position = position;
    Feed(f->edge, true);
}
void Input::PointerMove(long long id, Vec2 position) {
    // A pointer that is not down has no feed, so a mouse merely hovering creates none.
    if (PointerFeed* f = FindFeed(id)) f->position = position;
}
void Input::PointerUp(long long id, Vec2 position) {
    if (PointerFeed* f = FindFeed(id)) {
        f->position = position;
        Feed(f->edge, false);
    }
}

void Input::SetControllerInUse(bool on) { State().controller = on; }
void Input::SetQuitRequested(bool on) { State().quit = on; }

// Goes through Feed, so the releases show up at the next BeginFrame like ordinary ones, and
// whatever is already up is left alone.
void Input::ReleaseAll() {
    InputState& s = State();
    for (auto& e : s.keys) Feed(e, false);
    for (auto& [name, e] : s.buttons) Feed(e, false);
    for (auto& f : s.feeds) Feed(f.edge, false);
}

void Input::BeginFrame() {
    InputState& s = State();
    for (auto& e : s.keys) Advance(e);
    for (auto& [name, e] : s.buttons) Advance(e);
    // Built afresh each frame, which also clears the captured marks.
    s.pointers.clear();
    for (auto& f : s.feeds) {
        Advance(f.edge);
        if (f.edge.held || f.edge.released)
            s.pointers.push_back(Pointer{f.id, f.position, f.edge.held, f.edge.pressed, f.edge.released, false});
    }
    // A feed outlives the frame that shows its release and goes at the following BeginFrame, when
    // nothing is left to report.
    std::erase_if(s.feeds, [](const PointerFeed& f) { return Idle(f.edge); });
}

// Pending counts go too, so nothing that was held reports a release afterwards.
void Input::Reset() {
    State() = InputState{};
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

// Compares against KeyName, so the names are spelled in one place. The match is exact, including
// case, and `*out` is left untouched on failure.
bool ParseKey(const std::string& name, Key* out) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        if (name == KeyName(static_cast<Key>(i))) {
            *out = static_cast<Key>(i);
            return true;
        }
    return false;
}

}  // namespace fh
