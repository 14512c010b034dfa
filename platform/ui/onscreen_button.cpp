/*
 * Turns fingers on a control into one held input button, and decides whether such controls show.
 * The named button goes down with the first finger and up with the last, so code reading Input
 * sees a single press however many fingers share the control.
 */
#include "platform/ui/onscreen_button.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace fh {

namespace {
bool g_enabled = false;
bool g_touch = false;
}  // namespace

void OnScreenControls::SetEnabled(bool on) { g_enabled = on; }
bool OnScreenControls::enabled() { return g_enabled; }
void OnScreenControls::SetTouchDevice(bool present) { g_touch = present; }
bool OnScreenControls::touchDevice() { return g_touch || SDL_GetNumTouchDevices() > 0; }
bool OnScreenControls::Visible() { return (g_enabled || touchDevice()) && !Input::ControllerInUse(); }

void OnScreenButton::OnEnable() {
    detail::ListUiElement(this);
    detail::NoteUiChange();
}
void OnScreenButton::OnDisable() {
    detail::NoteUiChange();
    detail::UnlistUiElement(this);
    // Without this a control hidden under a finger would leave its input button held down.
    ReleaseAll();
}
void OnScreenButton::OnDestroy() { OnDisable(); }
OnScreenButton::~OnScreenButton() { detail::NoteUiChange(); }

void OnScreenButton::PointerDown(long long id) {
    // A repeated id is dropped: stored twice, it would outlast its one PointerUp and keep the
    // button down.
    if (std::find(fingers_.begin(), fingers_.end(), id) != fingers_.end()) return;
    fingers_.push_back(id);
    if (fingers_.size() == 1 && !buttonName.empty()) Input::SetButton(buttonName, true);
}

void OnScreenButton::PointerUp(long long id) {
    auto it = std::find(fingers_.begin(), fingers_.end(), id);
    if (it == fingers_.end()) return;
    fingers_.erase(it);
    // With fingers 7 and 9 down, lifting 7 changes nothing; lifting 9 releases the button.
    if (fingers_.empty() && !buttonName.empty()) Input::SetButton(buttonName, false);
}

void OnScreenButton::ReleaseAll() {
    if (fingers_.empty()) return;
    fingers_.clear();
    if (!buttonName.empty()) Input::SetButton(buttonName, false);
}

}  // namespace fh
