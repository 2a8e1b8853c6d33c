#pragma once

#include "platform/Sequence.h"

#include <memory>
#include <vector>

namespace quillmere::platform {

class Clock;
class Component;

/// Runs the timed sequences of every component. Sequences resume once per
/// frame, after the frame updates, when what they wait for has come.
class SequenceScheduler final {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    /// Registers and runs the sequence at once up to its first wait.
    SequenceHandle Start(Component& owner, Sequence sequence);
    /// Ends a sequence for good. Safe from inside the sequence itself: the
    /// coroutine is then torn down as soon as it suspends.
    void Stop(SequenceState& state);
    /// Resumes every sequence whose wait is over (not those started this frame).
    void ResumeDue(const Clock& clock);
    /// Drops finished sequences; call between frames.
    void Compact();
    /// Ends every sequence (engine shutdown).
    void StopEverything();

    std::size_t ActiveCount() const;
    /// The state of the sequence now running, or null (used by the awaiters).
    SequenceState* current() const { return current_; }

private:
    void Resume(SequenceState& state);
    void Teardown(SequenceState& state);

    std::vector<std::unique_ptr<SequenceState>> states_;
    SequenceState* current_ = nullptr;
    std::uint64_t nextId_ = 1;
};

} // namespace quillmere::platform
