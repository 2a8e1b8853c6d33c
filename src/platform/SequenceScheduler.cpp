/*
 * Owns the state of every started sequence and drives it from wait to wait. Start takes over the
 * coroutine and runs it to its first wait, and ResumeDue continues those whose wait is over. A
 * finished sequence loses its frame in Teardown, but its state stays in the list until Compact, so
 * a loop over the list is not disturbed.
 */
#include "platform/SequenceScheduler.h"

#include "platform/Clock.h"
#include "platform/Component.h"

#include <algorithm>

namespace quillmere::platform {

namespace {

// A wait of t resumes once at least t has gathered. Waits are given as
// floats, so allow for float rounding (0.1f is a hair above 0.1).
constexpr double kTimeTolerance = 1e-5;

bool IsDue(const SequenceState& state, const Clock& clock) {
    // A wait of 0.5 begun at time 2.0 has until 2.5 and ends in the first later frame whose time
    // is at least 2.49999.
    if (clock.frameCount() <= state.startFrame) return false;
    switch (state.wait) {
    case WaitKind::GameTime: return clock.time() + kTimeTolerance >= state.until;
    case WaitKind::RealTime: return clock.realtime() + kTimeTolerance >= state.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Condition: return !state.condition || state.condition();
    case WaitKind::None: return true;
    }
    return true;
}

} // namespace

SequenceScheduler::~SequenceScheduler() { StopEverything(); }

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    auto handle = sequence.Release();
    if (!handle) return {};
    auto state = std::make_unique<SequenceState>();
    state->id = nextId_++;
    state->owner = &owner;
    state->root = handle;
    state->leaf = handle;
    // Must come before the first Resume: without a state, the wait awaiters record nothing.
    handle.promise().state = state.get();
    SequenceState& ref = *state;
    states_.push_back(std::move(state));
    owner.timed().sequences.push_back(&ref);
    SequenceHandle result{ref.id};
    Resume(ref);
    return result;
}

void SequenceScheduler::Resume(SequenceState& state) {
    // Resumes can nest, as a running sequence may start another, so the outer one is put back
    // afterwards.
    SequenceState* previous = current_;
    current_ = &state;
    state.running = true;
    // The old wait is cleared before resuming, because the coroutine records its next wait during
    // the call.
    state.wait = WaitKind::None;
    state.condition = nullptr;
    state.leaf.resume();
    state.running = false;
    current_ = previous;
    if (state.finished) Teardown(state);
}

void SequenceScheduler::Stop(SequenceState& state) {
    // A coroutine must not be destroyed while it executes. One that stops itself is only marked
    // here, and Resume tears it down once it has suspended.
    state.finished = true;
    if (!state.running) Teardown(state);
}

void SequenceScheduler::Teardown(SequenceState& state) {
    state.finished = true;
    if (state.root) {
        // Destroying the outermost frame destroys the nested ones it holds.
        auto root = state.root;
        // Cleared before destroy, so that a destructor in the frame that leads back here finds no
        // root to destroy twice.
        state.root = {};
        state.leaf = {};
        root.destroy();
    }
    if (state.owner) {
        auto& list = state.owner->timed().sequences;
        list.erase(std::remove(list.begin(), list.end(), &state), list.end());
        state.owner = nullptr;
    }
}

void SequenceScheduler::ResumeDue(const Clock& clock) {
    // Sequences started while resuming are appended and wait for next frame.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list holds pointers, so this reference stays good when a resumed sequence starts
        // another and the vector grows.
        SequenceState& state = *states_[i];
        if (state.finished || state.running || !IsDue(state, clock)) continue;
        Resume(state);
    }
}

void SequenceScheduler::Compact() {
    std::erase_if(states_, [](const std::unique_ptr<SequenceState>& s) { return s->finished && !s->running && !s->root; });
}

void SequenceScheduler::StopEverything() {
    for (auto& state : states_) {
        if (!state->running) Teardown(*state);
    }
    Compact();
}

std::size_t SequenceScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

} // namespace quillmere::platform
