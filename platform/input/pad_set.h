#pragma once
// The game controllers the poller has opened and what their buttons and sticks hold right now.
#include <map>
#include <string>
#include <vector>

#include "platform/input/input.h"

struct _SDL_GameController;

namespace fh {

/// A controller button (an SDL_GameControllerButton value) and what it presses: a key name ("Up", "Escape")
/// or a virtual button name ("Fire").
struct PadBinding {
    int button;
    std::string target;
};

/// A jumps (the hero jumps on Up), X fires, Start pauses. The d-pad and left stick always steer Left/Right.
std::vector<PadBinding> DefaultPadBindings();

class PadSet {
public:
    /// The left stick counts as a direction beyond kStickPress and lets go below kStickRelease, so a stick
    /// resting near the edge does not chatter.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 12000;

    explicit PadSet(std::vector<PadBinding> bindings);
    ~PadSet();
    PadSet(const PadSet&) = delete;
    PadSet& operator=(const PadSet&) = delete;

    /// SDL_CONTROLLERDEVICEADDED: opens the controller at this device index (once).
    void Added(int deviceIndex);
    /// SDL_CONTROLLERDEVICEREMOVED: closes it; whatever it held is let go.
    void Removed(int instanceId);
    /// Returns true when this is the player using the controller (a press, or a stick pushed past the dead zone).
    bool Button(int instanceId, int button, bool down);
    bool Axis(int instanceId, int axis, int value);
    /// Closes every controller this set opened.
    void CloseAll();
    /// Forgets what every controller holds (the app went to the background).
    void ReleaseAll();

    bool KeyHeld(Key k) const;
    bool ButtonHeld(const std::string& name) const;
    /// The virtual buttons some binding presses.
    const std::vector<std::string>& buttonNames() const { return buttonNames_; }
    int openCount() const { return static_cast<int>(opened_.size()); }

private:
    struct Pad {
        std::vector<bool> buttons;
        bool stickLeft = false, stickRight = false;
    };
    struct Target {
        int button;
        bool isKey;
        Key key;
        std::string name;
    };
    Pad& PadFor(int instanceId);
    bool AnyHeld(const Target& t) const;

    std::vector<Target> targets_;
    std::vector<std::string> buttonNames_;
    std::map<int, Pad> pads_;                          // by joystick instance id
    std::map<int, _SDL_GameController*> opened_;       // the ones this set opened and must close
};

}  // namespace fh
