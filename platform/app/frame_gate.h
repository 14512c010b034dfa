#pragma once
// One frame of the window's loop: the game's frame, or a held frame while a full-screen ad is up or the window
// is in the background. A held frame still reads SDL's events (the ad's close tap, the window's close button,
// SIGTERM), lets the ad count and take taps, and draws.
#include "platform/core/engine.h"

namespace fh {

class AdService;
class InputSystem;
class RenderSystem;

class FrameGate {
public:
    /// None of the systems is owned; any may be null (a headless run has no renderer).
    FrameGate(Engine& engine, InputSystem* input, AdService* ads, RenderSystem* render)
        : engine_(engine), input_(input), ads_(ads), render_(render) {}

    /// True while the game's frames stand still: a full-screen ad is up, or the window lost focus.
    bool GameSuspended() const;
    /// Runs the game's frame with this frame time, or a held frame.
    void Step(double dt);
    /// Held frames run since the gate was made (the game's frame count stands still meanwhile).
    long long heldFrames() const { return held_; }

private:
    void HeldFrame();

    Engine& engine_;
    InputSystem* input_;
    AdService* ads_;
    RenderSystem* render_;
    long long held_ = 0;
};

}  // namespace fh
