#pragma once
// What the player is doing this frame: keys, on-screen buttons and pointers (fingers or the mouse).
// Polled once at the start of every frame; game code reads it anywhere in the frame.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace fh {

enum class Key { Left, Right, Up, Down, Space, Escape, Enter, F11, Count };

/// One finger or the mouse. Positions are window pixels, y down, as SDL gives them.
struct Pointer {
    long long id = 0;        // SDL finger id, or -1 for the mouse
    Vec2 position;           // pixels
    bool down = false;       // held now
    bool pressed = false;    // went down this frame
    bool released = false;   // went up this frame
    bool captured = false;   // taken by an on-screen control or a UI element this frame
};

/// The pointer id of the mouse.
constexpr long long kMousePointer = -1;

/// Every press and every release fed between two frames is seen once, at the next BeginFrame:
/// - a press and release both before the frame (a tap) reads as pressed and held this frame, released the next;
/// - a release and a new press of a held key both before the frame read as released and pressed in one frame.
class Input {
public:
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);

    /// On-screen (virtual) buttons by object name, e.g. "Jump", pressed by touch, mouse, controller or a replay.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    /// Pointers held this frame or released this frame, in the order they first went down.
    static const std::vector<Pointer>& Pointers();
    /// For the UI layer to mark pointers it has taken (captured is cleared every frame).
    static std::vector<Pointer>& MutablePointers();

    /// True once a game controller has been used (on-screen controls hide then); a touch clears it.
    static bool ControllerInUse();
    /// The window was asked to close (the close button, or the system ending the app).
    static bool QuitRequested();

    // Feeding input (the SDL poller, replays and tests). Changes take effect at the next BeginFrame.
    static void SetKey(Key k, bool down);
    static void SetButton(const std::string& name, bool down);
    /// A finger or the mouse goes down, moves or goes up at a window position in pixels.
    static void PointerDown(long long id, Vec2 position);
    static void PointerMove(long long id, Vec2 position);
    static void PointerUp(long long id, Vec2 position);
    static void SetControllerInUse(bool on);
    static void SetQuitRequested(bool on);
    /// Releases every key, button and pointer still held (the app went to the background).
    static void ReleaseAll();
    /// Advances held/pressed/released for the new frame (the engine's input system calls this first thing).
    static void BeginFrame();
    static void Reset();
};

const char* KeyName(Key k);
/// "Left", "Right", "Up", "Space" ... ; false for an unknown name.
bool ParseKey(const std::string& name, Key* out);

}  // namespace fh
