#pragma once
// The engine service that reads SDL's events at the start of every frame and feeds the input state.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/pad_set.h"

union SDL_Event;

namespace fh {

class InputSystem : public EngineSystem {
public:
    struct Options {
        bool controllers = true;  ///< start SDL's game controller support and open controllers as they appear
        std::vector<PadBinding> padBindings = DefaultPadBindings();
    };

    /// A new input system starts from a clean input state (nothing held, no quit request).
    InputSystem();
    explicit InputSystem(Options options);
    ~InputSystem() override;

    /// Polls SDL (when its event loop is up: headless runs have none) and then advances the input state.
    void BeginFrame() override;

    /// Applies one SDL event to the input state, as polling does. Mouse and finger positions are window
    /// pixels (fingers are scaled by their window's size; with no window they stay normalised 0..1).
    void Handle(const SDL_Event& event);

    int openControllers() const { return pads_.openCount(); }

private:
    void StartControllers();
    void Sync();

    Options options_;
    PadSet pads_;
    bool keyboard_[static_cast<int>(Key::Count)] = {};
    bool fedKeys_[static_cast<int>(Key::Count)] = {};  // what this system last fed, so replays are not undone
    std::vector<bool> fedButtons_;                     // parallel to pads_.buttonNames()
    bool triedControllers_ = false;
    bool ownsControllerSubsystem_ = false;
};

}  // namespace fh
