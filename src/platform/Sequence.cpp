/*
 * Passes control between nested coroutines and records what a suspended chain waits for. The chain
 * shares one SequenceState, whose leaf is the coroutine to resume next: awaiting a nested sequence
 * moves leaf to the child, and the child's end moves it back to the parent. The wait awaiters only
 * fill in that state; the scheduler resumes the leaf later.
 */
#include "platform/Sequence.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <exception>

namespace quillmere::platform {

namespace {
#ifdef __EMSCRIPTEN__
void TransferTo(std::coroutine_handle<> next) { next.resume(); }
#else
std::coroutine_handle<> TransferTo(std::coroutine_handle<> next) { return next; }
#endif
} // namespace

SequenceTransfer Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    SequenceState* state = promise.state;
    // finished can already be set here, by an exception in the child or by a stop during its run;
    // the parent is then not resumed.
    if (promise.continuation && state && !state->finished) {
        // A nested sequence ended: its parent goes on at once.
        state->leaf = promise.continuation;
        return TransferTo(promise.continuation);
    }
    // Only the outermost coroutine has no continuation, so only its end finishes the chain. The
    // no-op handle returns control to whoever called resume.
    if (state && !promise.continuation) state->finished = true;
    return TransferTo(std::noop_coroutine());
}

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("A timed sequence failed: ") + error.what());
    } catch (...) {
        Log::Error("A timed sequence failed with an unknown error");
    }
    // The whole chain ends: a failed step aborts its sequence, not the game.
    if (state) state->finished = true;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

SequenceTransfer Sequence::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The child gets the state before it first runs, since its own waits and nested sequences need
    // it.
    promise_type& child = handle_.promise();
    child.continuation = parent;
    child.state = parent.promise().state;
    if (child.state) child.state->leaf = handle_;
    return TransferTo(handle_);
}

std::coroutine_handle<Sequence::promise_type> Sequence::Release() {
    auto handle = handle_;
    // Emptied so that the destructor leaves the frame to its new owner.
    handle_ = {};
    return handle;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> handle) {
    SequenceState* state = handle.promise().state;
    if (!state) return;
    Clock& clock = Engine::Current().clock();
    state->leaf = handle;
    state->wait = kind;
    // Even a wait of zero seconds begun in frame 10 ends in frame 11 at the earliest.
    state->startFrame = clock.frameCount();
    if (kind == WaitKind::GameTime) state->until = clock.time() + seconds;
    if (kind == WaitKind::RealTime) state->until = clock.realtime() + seconds;
}

void ConditionAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> handle) {
    SequenceState* state = handle.promise().state;
    if (!state) return;
    state->leaf = handle;
    state->wait = WaitKind::Condition;
    state->condition = std::move(condition);
    state->startFrame = Engine::Current().clock().frameCount();
}

} // namespace quillmere::platform
