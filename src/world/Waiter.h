#pragma once

#include "platform/Sequence.h"

#include <functional>

namespace quillmere::platform {
class Component;
}

namespace quillmere {

/// Runs an action after a delay of game time (so it stands still in pause).
class Waiter final {
public:
    Waiter() = delete;

    /// A timed sequence that waits time seconds of game time, then runs the
    /// action if one was given. Start it on a component to run it.
    static platform::Sequence ActionAfterTime(float time, std::function<void()> action);
    /// Starts that sequence on host: it belongs to host and ends, without
    /// running the action, when host's object is deactivated or destroyed.
    static void ActionAfterTime(platform::Component& host, float time, std::function<void()> action);
};

} // namespace quillmere
