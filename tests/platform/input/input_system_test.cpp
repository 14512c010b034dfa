// The SDL poller: keyboard, mouse, fingers and game controllers become input state in the frame they arrive.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_event_hub.h"
#include "tests/support/virtual_pad.h"

namespace fh {
namespace {

// SDL copies the event into its queue, so the local may go out of scope. SDL_PushEvent returns 1
// when the event was queued, 0 when it was filtered out and a negative value on failure. A failed
// ASSERT leaves this helper but not the calling test.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// The keycode is filled in and the scancode stays zero, so these tests depend on the poller
// matching keys by sym.
void PushKey(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    Push(e);
}

// The defaults describe the left button of an ordinary mouse; a test passes SDL_TOUCH_MOUSEID as
// which to imitate the mouse events SDL makes out of touches.
void PushMouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches, so the window id is
// needed to turn them into pixels.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = window;
    Push(e);
}

void PushType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    Push(e);
}

// Returns a pointer into Input's own list, or null when the id is not there. Look it up again
// after a Step, since the list changes between frames.
const Pointer* FindPointer(long long id) {
    for (const Pointer& p : Input::Pointers())
        if (p.id == id) return &p;
    return nullptr;
}

/// SDL's event loop up on the dummy video driver, an engine with the input system.
class InputSdl : public ::testing::Test {
protected:
    // The driver must be chosen before SDL_Init reads it; the final 0 keeps a driver already set
    // in the environment. EXPECT is used because gtest's fatal assertions cannot be used in a
    // constructor.
    InputSdl() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine = std::make_unique<Engine>();
        input = std::make_shared<InputSystem>();
        engine->AddSystem(input);
        Step();  // starts controller support
    }
    // The window and the engine go first, while SDL is still running.
    ~InputSdl() override {
        if (window) SDL_DestroyWindow(window);
        engine.reset();
        SDL_Quit();
    }
    // One engine frame both polls the queued SDL events and makes them readable, so the tests
    // push, Step and then read.
    void Step() { engine->Frame(1.0 / 60.0); }

    std::unique_ptr<Engine> engine;
    std::shared_ptr<InputSystem> input;
    // Stays null unless a test creates one; the destructor then destroys it.
    SDL_Window* window = nullptr;
};

// A plain TEST, because the fixture would start SDL. The first assertion checks that no earlier
// test left the event subsystem running.
TEST(InputHeadless, WithoutSdlTheFrameStillAdvancesFedInput) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    Engine engine;
    engine.AddSystem(std::make_shared<InputSystem>());
    Input::SetKey(Key::Space, true);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u) << "a headless run must not start SDL";
}

TEST_F(InputSdl, KeyboardKeysActInTheFrameTheyArrive) {
    const struct {
        SDL_Keycode sym;
        Key key;
    } kKeys[] = {{SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
                 {SDLK_DOWN, Key::Down},     {SDLK_SPACE, Key::Space},   {SDLK_ESCAPE, Key::Escape},
                 {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
                 {SDLK_F11, Key::F11}};
    // Ten codes lead to eight keys, as Escape and Enter have two each. Releasing a key before the
    // next row lets the second code show a fresh press instead of a key already held.
    for (const auto& k : kKeys) {
        PushKey(k.sym, true);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(k.key)) << SDL_GetKeyName(k.sym) << " -> " << KeyName(k.key);
        PushKey(k.sym, false);
        Step();
        EXPECT_TRUE(Input::GetKeyUp(k.key)) << SDL_GetKeyName(k.sym);
    }
    // The loop has released what it pressed, so a key found held here could only come from this
    // one.
    PushKey(SDLK_a, true);
    Step();
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        EXPECT_FALSE(Input::GetKey(static_cast<Key>(i))) << "an unbound key pressed " << KeyName(static_cast<Key>(i));
}

// One Step drains both events, yet the press must not be lost: it shows in this frame as held, and
// the release waits for the next Step, before which nothing more is pushed.
TEST_F(InputSdl, KeyTappedWithinOnePollIsOnePress) {
    PushKey(SDLK_UP, true);
    PushKey(SDLK_UP, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetKey(Key::Up));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Up));
}

TEST_F(InputSdl, ReplayedKeysSurviveOtherEvents) {
    Input::SetKey(Key::Left, true);  // what the replay runner does
    Step();
    // A tap on another key gives the poller real work. If it rebuilt the whole key state from the
    // events it has seen, Left would be let go, because no SDL event ever pressed it.
    PushKey(SDLK_RIGHT, true);
    PushKey(SDLK_RIGHT, false);
    Step();
    EXPECT_TRUE(Input::GetKey(Key::Left)) << "polling let go of a key it never pressed";
}

// Three presses arrive in one poll and one pointer must result: the right button and the press
// marked as a touch echo are dropped, so the position stays at 100, 50.
TEST_F(InputSdl, LeftMouseButtonIsOnePointerAndTouchEchoesAreIgnored) {
    PushMouseButton(true, 100, 50);
    PushMouseButton(true, 300, 300, SDL_BUTTON_RIGHT);
    PushMouseButton(true, 400, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Step();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    const Pointer& p = Input::Pointers()[0];
    EXPECT_EQ(p.id, kMousePointer);
    EXPECT_TRUE(p.pressed && p.down);
    EXPECT_EQ(p.position, (Vec2{100, 50}));

    // Motion while the button is down moves the existing pointer without a second press.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 60;
    Push(motion);
    Step();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_EQ(Input::Pointers()[0].position, (Vec2{120, 60}));
    EXPECT_FALSE(Input::Pointers()[0].pressed);

    PushMouseButton(false, 130, 70);
    Step();
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_TRUE(Input::Pointers()[0].released);
    Step();
    EXPECT_TRUE(Input::Pointers().empty());
}

TEST_F(InputSdl, EachFingerIsItsOwnPointerInWindowPixels) {
    window = SDL_CreateWindow("touch", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Uint32 id = SDL_GetWindowID(window);
    // Switched on first, so that the touch has something to switch off.
    Input::SetControllerInUse(true);
    PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f, id);
    PushFinger(SDL_FINGERDOWN, 12, 0.75f, 0.25f, id);
    Step();
    ASSERT_EQ(Input::Pointers().size(), 2u);
    const Pointer* a = FindPointer(11);
    const Pointer* b = FindPointer(12);
    ASSERT_TRUE(a && b);
    // 0.25 of 800 is 200 and 0.5 of 600 is 300; the second finger lands at 0.75 of 800 and 0.25 of
    // 600, which is 600, 150.
    EXPECT_EQ(a->position, (Vec2{200, 300}));
    EXPECT_EQ(b->position, (Vec2{600, 150}));
    EXPECT_TRUE(a->pressed && b->pressed);
    EXPECT_FALSE(Input::ControllerInUse()) << "a touch brings the on-screen controls back";

    PushFinger(SDL_FINGERUP, 11, 0.25f, 0.5f, id);
    PushFinger(SDL_FINGERMOTION, 12, 0.5f, 0.5f, id);
    Step();
    // The earlier pointers belong to the last frame's list, so both are fetched afresh. Finger 11
    // is still listed for its release frame and leaves at the next Step.
    a = FindPointer(11);
    b = FindPointer(12);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->released && !a->down);
    EXPECT_TRUE(b->down && !b->pressed);
    EXPECT_EQ(b->position, (Vec2{400, 300}));
    Step();
    EXPECT_EQ(FindPointer(11), nullptr);
    EXPECT_NE(FindPointer(12), nullptr);
}

TEST_F(InputSdl, QuitIsRequestedAndBackgroundLetsGoOfEverything) {
    PushKey(SDLK_LEFT, true);
    PushMouseButton(true, 10, 10);
    Step();
    ASSERT_TRUE(Input::GetKey(Key::Left));
    // No key-up or button-up is pushed; the background event alone has to release both the key and
    // the mouse pointer, and it must not count as a request to quit.
    PushType(SDL_APP_WILLENTERBACKGROUND);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    ASSERT_EQ(Input::Pointers().size(), 1u);
    EXPECT_TRUE(Input::Pointers()[0].released);
    EXPECT_FALSE(Input::QuitRequested());
    PushType(SDL_QUIT);
    Step();
    EXPECT_TRUE(Input::QuitRequested());
}

TEST_F(InputSdl, ListenersHearPolledEvents) {
    std::vector<Sint32> widths;
    // The listener holds a reference to widths, so it has to be removed before that vector goes
    // out of scope. Other window events are filtered out.
    const auto id = SdlEventHub::AddListener([&](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESIZED) widths.push_back(e.window.data1);
    });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    e.window.data1 = 1280;
    Push(e);
    Step();
    SdlEventHub::RemoveListener(id);
    // The same event goes through again after the removal; a second 1280 in widths would mean the
    // listener was still being called.
    Push(e);
    Step();
    EXPECT_EQ(widths, std::vector<Sint32>{1280});
}

// ------------------------------------------------------------------------------------ game controllers

/// A virtual controller SDL treats as a real one: plugged in through the poller, set by the test.
class PadTest : public InputSdl {
protected:
    // The base constructor has already run a Step, so controller support is up when the device is
    // attached. SDL_JoystickFromInstanceID finds joysticks that are already open, so a non-null
    // pad shows that the poller opened it.
    PadTest() {
        const SDL_VirtualJoystickDesc d = test::TestPadDesc();
        device = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(device, 0) << SDL_GetError();
        Step();  // the poller sees it plugged in and opens it
        pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        EXPECT_NE(pad, nullptr);
    }
    // Sets the state and runs the frame that picks it up, so callers read Input straight away. The
    // controller button's number is used as the raw button index, so the pad description must lay
    // its buttons out in that order.
    void Button(SDL_GameControllerButton b, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0), 0) << SDL_GetError();
        Step();
    }
    void StickX(Sint16 value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, value), 0) << SDL_GetError();
        Step();
    }
    // The device index that attaching returned; detaching needs it again.
    int device = -1;
    // Borrowed from the poller, which opened it, so the fixture does not close it.
    SDL_Joystick* pad = nullptr;
};

TEST_F(PadTest, ButtonsPressTheirBindings) {
    ASSERT_EQ(input->openControllers(), 1);
    // Being plugged in is not enough to count as in use; the first button press is.
    EXPECT_FALSE(Input::ControllerInUse());
    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Up)) << "A jumps";
    EXPECT_TRUE(Input::ControllerInUse());
    Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::Up));

    Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_TRUE(Input::GetButtonDown("Fire")) << "X fires";
    Button(SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_TRUE(Input::GetButtonUp("Fire"));

    Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "Start pauses";
    // Start is still held here, so the check looks for fresh presses of Space and Up.
    Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Up)) << "B is unbound";
}

TEST_F(PadTest, DpadAndLeftStickSteerPastTheDeadZone) {
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_TRUE(Input::GetKey(Key::Right));
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    // Cleared so that the stick has to set it again by itself, and so that the drift row can show
    // it does not.
    Input::SetControllerInUse(false);

    // The rows run in order and build on each other: -20000 presses Left, -13000 keeps it held and
    // -11000 drops it, so the release line lies between 11000 and 13000. Reordering the rows would
    // change what they test.
    const struct {
        Sint16 x;
        bool left, right;
    } kStick[] = {
        {-8000, false, false},   // resting drift inside the dead zone
        {-20000, true, false},   // pushed
        {-13000, true, false},   // eased back, still past the release line
        {-11000, false, false},  // let go
        {20000, false, true},
        {0, false, false},
    };
    for (const auto& s : kStick) {
        StickX(s.x);
        EXPECT_EQ(Input::GetKey(Key::Left), s.left) << "stick x " << s.x;
        EXPECT_EQ(Input::GetKey(Key::Right), s.right) << "stick x " << s.x;
        if (s.x == -8000) {
            EXPECT_FALSE(Input::ControllerInUse()) << "drift is not the player";
        }
    }
    EXPECT_TRUE(Input::ControllerInUse());
}

// Left has two holders, and it is released when the last one lets go. The D-pad goes down and up
// while the arrow key stays down, so no release may show until the key-up arrives.
TEST_F(PadTest, KeyboardAndControllerHoldTheSameKeyTogether) {
    PushKey(SDLK_LEFT, true);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_TRUE(Input::GetKey(Key::Left)) << "the arrow key is still down";
    EXPECT_FALSE(Input::GetKeyUp(Key::Left));
    PushKey(SDLK_LEFT, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
}

TEST_F(PadTest, UnpluggingLetsGoOfWhatItHeld) {
    Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(Input::GetKey(Key::Up));
    // The button is never let go on the pad, so the release has to come from the poller noticing
    // the removal.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Up));
    EXPECT_EQ(input->openControllers(), 0);
}

}  // namespace
}  // namespace fh
