#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace quillmere::platform {

class Component;
class SequenceScheduler;

/// What a suspended timed sequence waits for.
enum class WaitKind : std::uint8_t { None, GameTime, RealTime, NextFrame, Condition };

/// The shared state of one running timed sequence (the outermost coroutine and
/// every nested one it awaits). Owned by the scheduler.
struct SequenceState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf; ///< the innermost coroutine, resumed next
    WaitKind wait = WaitKind::None;
    double until = 0.0;              ///< game or real time that ends the wait
    std::uint64_t startFrame = 0;    ///< frame in which the wait began
    std::function<bool()> condition; ///< for WaitKind::Condition
    bool running = false;            ///< inside a resume right now
    bool finished = false;           ///< ran to its end, failed or was stopped
};

/// What a coroutine's handover to another (a nested sequence starting or
/// ending) returns. On the desktop the handover is a tail call (symmetric
/// transfer). The browser build hands frames back to the browser with
/// asyncify, which cannot instrument tail calls: there the awaiter resumes
/// the next coroutine itself, in the same order, on a deeper stack.
#ifdef __EMSCRIPTEN__
using SequenceTransfer = void;
#else
using SequenceTransfer = std::coroutine_handle<>;
#endif

/// A timed sequence: a coroutine owned by the component that started it.
/// Write it as a member function returning Sequence and start it with
/// Component::StartSequence; it runs at once up to its first wait.
///   Sequence Blink() { light->SetEnabled(false); co_await Wait(0.1f); light->SetEnabled(true); }
/// A sequence may co_await another Sequence, which runs nested in it.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation; ///< the awaiting parent, if nested

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            SequenceTransfer await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a nested sequence runs it at once inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    SequenceTransfer await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

    /// Hands the coroutine over to the scheduler (used by StartSequence).
    std::coroutine_handle<promise_type> Release();

private:
    explicit Sequence(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

/// Awaitable: resume on the first frame after `seconds` of game time gathered.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> handle);
    void await_resume() const noexcept {}
};

/// Awaitable: resume on the first frame where the condition holds.
struct ConditionAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> handle);
    void await_resume() const noexcept {}
};

/// Wait in game time (stands still while the time scale is 0).
inline WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds}; }
/// Wait in real time (goes on while the game is paused).
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds}; }
/// Wait for the next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
/// Wait until a condition is true (checked once per frame).
inline ConditionAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

/// Names a started sequence so that it can be stopped.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace quillmere::platform
