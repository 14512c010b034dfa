/*
 * Plays a parsed input script back into the running game. BeginFrame lets go of the last frame's
 * taps, then applies the events now due: key and button changes go to Input, clicks straight to a
 * component of the named object. The position in the script only moves forward, so events must be
 * sorted by frame.
 */
#include "platform/app/replay_system.h"

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace fh {

namespace {
void SetTarget(const std::string& target, bool down) {
    Key k;
    // A name that is both a key and a button drives the key.
    if (ParseKey(target, &k)) Input::SetKey(k, down);
    else Input::SetButton(target, down);
}
}  // namespace

bool ClickObject(const std::string& name) {
    GameObject* obj = Engine::Current()->Find(name);
    if (!obj) return false;
    // Any component that offers a "Click" operation (the UI button does) takes the click.
    for (const auto& c : obj->components())
        if (Component::Method m = c->FindMethod("Click"); m && c->isActiveAndEnabled()) {
            m(c.get());
            return true;
        }
    return false;
}

void ReplaySystem::BeginFrame() {
    const std::int64_t frame = Time::frameCount() + 1;  // the frame about to run
    // A tap at frame 10 goes down when frameCount is 9 and up when it is 10; releasing first keeps
    // a new tap at frame 11 from being cancelled.
    for (const auto& t : pendingReleases_) SetTarget(t, false);
    pendingReleases_.clear();
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Press: SetTarget(e.target, true); break;
            case ScriptEvent::Kind::Release: SetTarget(e.target, false); break;
            case ScriptEvent::Kind::Tap:
                SetTarget(e.target, true);
                pendingReleases_.push_back(e.target);
                break;
            case ScriptEvent::Kind::Click:
                if (!ClickObject(e.target))
                    Debug::Log("replay: no clickable object named '" + e.target + "' at frame " + std::to_string(frame));
                break;
        }
    }
}

}  // namespace fh
