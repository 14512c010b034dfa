#include "platform/core/sequence.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <new>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace fh {

namespace {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FH_FRAMES_UNPOOLED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(FH_FRAMES_UNPOOLED)
constexpr bool kPoolFrames = false;  // under AddressSanitizer each frame is its own allocation, to catch misuse
#else
constexpr bool kPoolFrames = true;
#endif
// Freed frames, by size class (multiples of kGrain up to kLargest; larger ones go straight to the heap).
// A freed frame holds the link to the next free one. Frames may end on another thread than they began on,
// so the lists share a lock; the frames themselves are kept for the life of the process.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kLargest = 4096;
struct FramePool {
    std::mutex lock;
    void* free[kLargest / kGrain] = {};
};
FramePool& Pool() {
    static FramePool* pool = new FramePool;  // never torn down: frames may end during static destruction
    return *pool;
}
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    if (!kPoolFrames || size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    FramePool& pool = Pool();
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        if (void* frame = pool.free[c]) {
            pool.free[c] = *static_cast<void**>(frame);
            return frame;
        }
    }
    return ::operator new((c + 1) * kGrain);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!kPoolFrames || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    const std::size_t c = ClassOf(size);
    FramePool& pool = Pool();
    std::lock_guard<std::mutex> hold(pool.lock);
    *static_cast<void**>(frame) = pool.free[c];
    pool.free[c] = frame;
}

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
