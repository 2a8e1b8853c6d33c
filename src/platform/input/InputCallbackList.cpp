/*
 * Stores handlers in slots that are marked removed but never erased, so an id, which is the slot's
 * index, stays valid and is not reused. Invoke counts its nesting depth, and removal destroys a
 * handler at once only when that depth is zero.
 */
#include "platform/input/InputCallbackList.h"

namespace quillmere::platform {

InputCallbackList::Id InputCallbackList::Add(InputCallback callback) {
    entries_.push_back({std::move(callback), false});
    return entries_.size() - 1;
}

void InputCallbackList::Remove(Id id) {
    if (id >= entries_.size()) return;
    entries_[id].removed = true;
    if (invoking_ == 0) entries_[id].callback = nullptr;
}

void InputCallbackList::Clear() {
    for (Id id = 0; id < entries_.size(); ++id) Remove(id);
}

std::size_t InputCallbackList::size() const {
    std::size_t count = 0;
    for (const Entry& entry : entries_) count += entry.removed ? 0 : 1;
    return count;
}

void InputCallbackList::Invoke(const InputCallbackContext& context) {
    // Removed handlers are only destroyed once none of them can be running,
    // also when a handler throws.
    struct Guard {
        InputCallbackList& list;
        ~Guard() {
            // In a nested Invoke an outer handler may still be running, so only the outermost call
            // cleans up.
            if (--list.invoking_ != 0) return;
            for (Entry& entry : list.entries_) {
                if (entry.removed) entry.callback = nullptr;
            }
        }
    };
    // Taken before the loop, so handlers added during this call wait for the next one.
    const std::size_t count = entries_.size();
    ++invoking_;
    Guard guard{*this};
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].removed && entries_[i].callback) entries_[i].callback(context);
    }
}

} // namespace quillmere::platform
