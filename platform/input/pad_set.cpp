/*
 * Keeps the open controllers and what each one holds, and answers whether a key or virtual button
 * is held on at least one of them. Bindings are sorted once, at construction, into keys and named
 * buttons. Button and Axis then record state per instance id, and KeyHeld and ButtonHeld work out
 * their answer from it at each call. Nothing is fed to Input from here, so the caller has to ask
 * again after a change.
 */
#include "platform/input/pad_set.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"

namespace fh {

std::vector<PadBinding> DefaultPadBindings() {
    return {
        {SDL_CONTROLLER_BUTTON_A, "Up"},
        {SDL_CONTROLLER_BUTTON_X, "Fire"},
        {SDL_CONTROLLER_BUTTON_START, "Escape"},
    };
}

PadSet::PadSet(std::vector<PadBinding> bindings) {
    for (auto& b : bindings) {
        // AnyHeld indexes the button list without a check, so a binding outside the range must not
        // get past this point.
        if (b.button < 0 || b.button >= SDL_CONTROLLER_BUTTON_MAX) {
            Debug::Log("input: controller binding for '" + b.target + "' names button " + std::to_string(b.button) +
                       ", which no controller has; ignored");
            continue;
        }
        Target t{b.button, false, Key::Count, b.target};
        // A key name wins over a virtual button. Two buttons bound to "Fire" make two targets but
        // one entry in buttonNames_.
        t.isKey = ParseKey(b.target, &t.key);
        if (!t.isKey && std::find(buttonNames_.begin(), buttonNames_.end(), b.target) == buttonNames_.end())
            buttonNames_.push_back(b.target);
        targets_.push_back(std::move(t));
    }
}

PadSet::~PadSet() { CloseAll(); }

// Leaves both maps empty, so a second call, such as the one from the destructor, closes nothing
// twice.
void PadSet::CloseAll() {
    // After SDL_Quit the controllers are already closed and their handles are gone.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (auto& [id, gc] : opened_) SDL_GameControllerClose(gc);
    opened_.clear();
    pads_.clear();
}

void PadSet::Added(int deviceIndex) {
    // Device indices shift as controllers come and go, so everything is stored under the instance
    // id.
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || opened_.count(id)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Debug::Log(std::string("input: could not open game controller ") + std::to_string(deviceIndex) + ": " +
                   SDL_GetError());
        return;
    }
    opened_[id] = gc;
    PadFor(id);
}

void PadSet::Removed(int instanceId) {
    if (auto it = opened_.find(instanceId); it != opened_.end()) {
        SDL_GameControllerClose(it->second);
        opened_.erase(it);
    }
    pads_.erase(instanceId);
}

// Entries in `pads_` are created only here, with a full button list, which is why the queries can
// index it directly.
PadSet::Pad& PadSet::PadFor(int instanceId) {
    Pad& p = pads_[instanceId];
    if (p.buttons.empty()) p.buttons.assign(SDL_CONTROLLER_BUTTON_MAX, false);
    return p;
}

bool PadSet::Button(int instanceId, int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    PadFor(instanceId).buttons[static_cast<std::size_t>(button)] = down;
    return down;
}

bool PadSet::Axis(int instanceId, int axis, int value) {
    Pad& p = PadFor(instanceId);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // Where the stick was decides which limit applies. From rest, -13000 does not press Left;
        // after -17000 has pressed it, -13000 keeps it held and -12000 lets go.
        p.stickLeft = p.stickLeft ? value < -kStickRelease : value < -kStickPress;
        p.stickRight = p.stickRight ? value > kStickRelease : value > kStickPress;
    }
    // Any axis pushed past the limit counts as use, though only the left stick's horizontal one
    // steers.
    return value > kStickPress || value < -kStickPress;
}

// The controllers stay open. A stick still pushed reads as released until its next axis event.
void PadSet::ReleaseAll() {
    for (auto& [id, p] : pads_) {
        p.buttons.assign(SDL_CONTROLLER_BUTTON_MAX, false);
        p.stickLeft = p.stickRight = false;
    }
}

bool PadSet::AnyHeld(const Target& t) const {
    for (const auto& [id, p] : pads_)
        if (p.buttons[static_cast<std::size_t>(t.button)]) return true;
    return false;
}

// The d-pad and stick steer whatever the bindings say; bound buttons are looked at after them, so
// they add to the steering and cannot replace it.
bool PadSet::KeyHeld(Key k) const {
    for (const auto& [id, p] : pads_) {
        if (k == Key::Left && (p.stickLeft || p.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT])) return true;
        if (k == Key::Right && (p.stickRight || p.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT])) return true;
    }
    for (const Target& t : targets_)
        if (t.isKey && t.key == k && AnyHeld(t)) return true;
    return false;
}

bool PadSet::ButtonHeld(const std::string& name) const {
    for (const Target& t : targets_)
        if (!t.isKey && t.name == name && AnyHeld(t)) return true;
    return false;
}

}  // namespace fh
