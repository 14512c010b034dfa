#pragma once
// The game controller the input and device tests plug in: a virtual one SDL treats as real.
#include <SDL.h>

namespace fh::test {

/// A controller with every axis and button, named "Test pad"; a test adds the callbacks it listens with.
inline SDL_VirtualJoystickDesc TestPadDesc() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Test pad";
    return d;
}

}  // namespace fh::test
