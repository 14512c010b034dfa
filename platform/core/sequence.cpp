#include "platform/core/sequence.h"

#include <cstdio>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace fh {

void Sequence::promise_type::unhandled_exception() noexcept {
    std::fputs("fernhop: a timed sequence threw; game logic must not throw\n", stderr);
    std::terminate();
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    const auto& c = detail::Clock();
    h.promise().wait = WaitState{WaitState::Kind::Seconds, c.time, c.frameCount, static_cast<double>(seconds), {}};
}

void WaitRealtime::await_suspend(Sequence::Handle h) const noexcept {
    const auto& c = detail::Clock();
    h.promise().wait = WaitState{WaitState::Kind::Realtime, c.realtime, c.frameCount, static_cast<double>(seconds), {}};
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    const auto& c = detail::Clock();
    h.promise().wait = WaitState{WaitState::Kind::NextFrame, c.time, c.frameCount, 0, {}};
}

void WaitUntil::await_suspend(Sequence::Handle h) noexcept {
    const auto& c = detail::Clock();
    h.promise().wait = WaitState{WaitState::Kind::Until, c.time, c.frameCount, 0, std::move(condition)};
}

void Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    Component* owner = parent.promise().owner;
    Engine* e = Engine::Current();
    SequenceId id = e ? e->StartSequence(owner, Sequence(child)) : 0;
    child = {};
    const auto& c = detail::Clock();
    // The parent resumes once the child has ended; a child that ended at once still costs one frame.
    parent.promise().wait =
        WaitState{WaitState::Kind::Until, c.time, c.frameCount, 0, [e, id] { return !e->IsSequenceRunning(id); }};
}

}  // namespace fh
