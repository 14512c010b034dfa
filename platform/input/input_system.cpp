/*
 * Carries SDL's events into the input state once per frame. BeginFrame drains the queue, giving
 * each event to Handle and then to SdlEventHub, and finally lets Input advance. Pointer events go
 * straight to Input, while keyboard and controller events first update what each device holds, and
 * Sync merges the two. Because Sync sends only changes against its own record, a key held on both
 * devices is released only once both have let go.
 */
#include "platform/input/input_system.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/input/sdl_event_hub.h"

namespace fh {

namespace {
// Leaves `*out` unset when it returns false, so callers must test the result first.
bool KeyFor(SDL_Keycode sym, Key* out) {
    switch (sym) {
        case SDLK_LEFT: *out = Key::Left; return true;
        case SDLK_RIGHT: *out = Key::Right; return true;
        case SDLK_UP: *out = Key::Up; return true;
        case SDLK_DOWN: *out = Key::Down; return true;
        case SDLK_SPACE: *out = Key::Space; return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button pauses like Escape
            *out = Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: *out = Key::Enter; return true;
        case SDLK_F11: *out = Key::F11; return true;
        default: return false;
    }
}

/// Fingers come normalised to the window; pointers are in the same window pixels as the mouse.
Vec2 FingerPixels(const SDL_TouchFingerEvent& f) {
    // Tries the event's own window, then the one with keyboard focus, then the one under the
    // mouse. In an 800 by 600 window a finger at (0.5, 0.25) becomes (400, 150).
    SDL_Window* w = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr;
    if (!w) w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetMouseFocus();
    if (!w) return {f.x, f.y};
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    return {f.x * static_cast<float>(width), f.y * static_cast<float>(height)};
}
}  // namespace

InputSystem::InputSystem() : InputSystem(Options{}) {}

// `pads_` is built from `options_`, which works because `options_` is declared first in the class;
// swapping the two members would read it before it exists.
InputSystem::InputSystem(Options options) : options_(std::move(options)), pads_(options_.padBindings) {
    Input::Reset();
    // One flag per button name, so Sync can walk both lists with the same index.
    fedButtons_.assign(pads_.buttonNames().size(), false);
}

// Shuts controller support down only if this system started it. Otherwise the controllers are
// closed by the destructor of `pads_`.
InputSystem::~InputSystem() {
    if (ownsControllerSubsystem_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        pads_.CloseAll();  // before SDL's controller support goes away
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void InputSystem::StartControllers() {
    // Set before anything can fail, so a failed start is not tried again every frame.
    triedControllers_ = true;
    // Support that is already running belongs to someone else: it is used, but the ownership flag
    // stays false and the destructor leaves it up.
    if (!options_.controllers || SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::Log(std::string("input: no game controller support: ") + SDL_GetError());
        return;
    }
    // Controllers already plugged in announce themselves with SDL_CONTROLLERDEVICEADDED at the next poll.
    ownsControllerSubsystem_ = true;
}

void InputSystem::BeginFrame() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        // Done here rather than in the constructor, so a system built before SDL's events are up
        // still gets its controllers.
        if (!triedControllers_) StartControllers();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Handle(e);
            SdlEventHub::Dispatch(e);
        }
    }
    // Comes after the queue is drained, so events polled now show in this very frame. It also runs
    // without SDL, so input fed by a replay still advances.
    Input::BeginFrame();
}

// Cases that change what the keyboard or a controller holds leave by break and reach Sync; the
// others return, as they have nothing to merge.
void InputSystem::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            if (e.key.repeat || !KeyFor(e.key.keysym.sym, &k)) return;
            keyboard_[static_cast<int>(k)] = e.type == SDL_KEYDOWN;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN) Input::PointerDown(kMousePointer, p);
            else Input::PointerUp(kMousePointer, p);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            return;
        case SDL_FINGERDOWN:
            Input::PointerDown(e.tfinger.fingerId, FingerPixels(e.tfinger));
            Input::SetControllerInUse(false);  // touching the screen brings the on-screen controls back
            return;
        case SDL_FINGERMOTION: Input::PointerMove(e.tfinger.fingerId, FingerPixels(e.tfinger)); return;
        case SDL_FINGERUP: Input::PointerUp(e.tfinger.fingerId, FingerPixels(e.tfinger)); return;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL gives a device index in `which` here, but an instance id in the removal, button
            // and axis events.
            if (options_.controllers) pads_.Added(e.cdevice.which);
            return;
        // Goes on to Sync so that keys and buttons held on the removed controller are released.
        case SDL_CONTROLLERDEVICEREMOVED: pads_.Removed(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Only a press marks the controller as in use, but a release must still reach Sync.
            if (pads_.Button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN))
                Input::SetControllerInUse(true);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (pads_.Axis(e.caxis.which, e.caxis.axis, e.caxis.value)) Input::SetControllerInUse(true);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: Input::SetQuitRequested(true); return;
        case SDL_APP_WILLENTERBACKGROUND:
            // Nothing stays held while the app is away: no release would ever arrive.
            for (bool& k : keyboard_) k = false;
            pads_.ReleaseAll();
            Input::ReleaseAll();
            // Matches the releases just fed. If these stayed true, a key pressed again on return
            // would look already fed and its press would be lost.
            for (bool& k : fedKeys_) k = false;
            fedButtons_.assign(fedButtons_.size(), false);
            return;
        default: return;
    }
    Sync();
}

// Compares with what this system last fed, not with what Input shows, so a key held by a replay is
// not released just because no device holds it. With Left held on both keyboard and stick, letting
// go of the keyboard leaves `down` true and sends nothing.
void InputSystem::Sync() {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        const bool down = keyboard_[i] || pads_.KeyHeld(k);
        if (down != fedKeys_[i]) Input::SetKey(k, down);
        fedKeys_[i] = down;
    }
    const auto& names = pads_.buttonNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool down = pads_.ButtonHeld(names[i]);
        if (down != fedButtons_[i]) Input::SetButton(names[i], down);
        fedButtons_[i] = down;
    }
}

}  // namespace fh
