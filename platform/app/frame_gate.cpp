#include "platform/app/frame_gate.h"

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/online/ad_service.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace fh {

bool FrameGate::GameSuspended() const {
    if (ads_ && ads_->IsShowingFullScreen()) return true;
    if (render_ && render_->window().isOpen() && !render_->window().offscreen() && !render_->window().focused())
        return true;
    return false;
}

void FrameGate::Step(double dt) {
    if (GameSuspended()) HeldFrame();
    else engine_.Frame(dt);
}

void FrameGate::HeldFrame() {
    ++held_;
    // The poll is what reads the close tap, the window's close button and SIGTERM (SDL turns it into a quit
    // event): without it a held game could never be closed.
    if (input_) input_->BeginFrame();
    else Input::BeginFrame();
    if (ads_ && ads_->IsShowingFullScreen()) {
        // Every tap under a full-screen ad is the ad's. It went down in a held frame, so the game never sees it
        // pressed, and the UI, which only takes fingers as they go down, never clicks on its release.
        for (Pointer& p : Input::MutablePointers()) {
            if (!p.pressed) continue;
            ads_->Click(Screen::WindowToPixels(p.position), Screen::width(), Screen::height());
            p.captured = true;
        }
    }
    if (ads_) ads_->Tick();
    if (render_ && render_->window().isOpen()) render_->Render();
}

}  // namespace fh
