#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace quillmere::platform {

class InputCallbackContext;

using InputCallback = std::function<void(const InputCallbackContext&)>;

/// The handlers of one phase of one action, run in the order added. A handler
/// may add or remove handlers, or disable actions, while it runs: handlers
/// added then first run for the next report, removed ones are skipped at once.
class InputCallbackList final {
public:
    using Id = std::size_t;

    Id Add(InputCallback callback);
    InputCallbackList& operator+=(InputCallback callback) {
        Add(std::move(callback));
        return *this;
    }
    void Remove(Id id);
    void Clear();
    /// Handlers added and not removed.
    std::size_t size() const;

    void Invoke(const InputCallbackContext& context);

private:
    struct Entry {
        InputCallback callback;
        bool removed = false;
    };

    // A deque, so adding during Invoke never moves the handler that is running.
    std::deque<Entry> entries_;
    int invoking_ = 0;
};

} // namespace quillmere::platform
