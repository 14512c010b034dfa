#pragma once
// Timed sequences: C++20 coroutines that the engine resumes on later frames.
//   Sequence Blink() { for (int i = 0; i < 5; ++i) { SetRed(); co_await Wait(0.02f); SetWhite(); co_await Wait(0.02f); } }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace fh {

class Component;
using SequenceId = std::uint64_t;

/// What a suspended sequence waits for.
struct WaitState {
    enum class Kind { None, Seconds, Realtime, NextFrame, Until };
    Kind kind = Kind::None;
    double start = 0;             // scaled (Seconds) or real (Realtime) time when the wait began
    std::int64_t startFrame = 0;  // the frame the wait began in; a wait never ends in that frame
    double seconds = 0;
    std::function<bool()> until;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        WaitState wait;
        Component* owner = nullptr;
        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames come from a pool of freed frames of the same size class: starting a sequence in play
        // allocates nothing once the level has run each of its sequences once.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    /// Hands the coroutine over to whoever runs it.
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    /// Awaiting a sequence runs it as a sequence of the same owner and resumes when it has ended.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Waits until at least `seconds` of scaled time have passed, ending no earlier than the next frame.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits in real time, unaffected by the time scale.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the next frame, whatever the time scale.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the first later frame at which the condition holds (checked once per frame).
/// GCC 12 destroys a lambda temporary inside `co_await WaitUntil([x] {...})` twice: capture only pointers and
/// numbers there, or name the awaitable first (`WaitUntil w([req] {...}); co_await w;`).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace fh
