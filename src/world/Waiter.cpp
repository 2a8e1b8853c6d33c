/*
 * Builds a sequence that waits and then calls the action; the overload with a host hands that
 * sequence to the component to run.
 */
#include "world/Waiter.h"

#include "platform/Component.h"

namespace quillmere {

platform::Sequence Waiter::ActionAfterTime(float time, std::function<void()> action) {
    co_await platform::Wait(time);
    if (action) action();
}

void Waiter::ActionAfterTime(platform::Component& host, float time, std::function<void()> action) {
    host.StartSequence(ActionAfterTime(time, std::move(action)));
}

} // namespace quillmere
