#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace quillmere::platform {

/// The handlers of one animation or video event, run in the order added. A
/// handler may add or remove handlers (or destroy the object) while the event
/// runs: handlers added then first run for the next event, removed ones are
/// skipped at once.
template <class... Args>
class AnimCallbackList final {
public:
    using Id = std::size_t;
    using Callback = std::function<void(Args...)>;

    Id Add(Callback callback) {
        entries_.push_back({std::move(callback), false});
        return nextId_++;
    }
    AnimCallbackList& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    void Remove(Id id) {
        if (id >= firstId_ && id - firstId_ < entries_.size()) entries_[id - firstId_].removed = true;
    }
    void Clear() {
        for (Entry& e : entries_) e.removed = true;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        // Ids, not positions: a nested Invoke may compact the front.
        const Id end = nextId_;
        struct Depth {
            AnimCallbackList& list;
            explicit Depth(AnimCallbackList& l) : list(l) { ++list.invoking_; }
            ~Depth() {
                if (--list.invoking_ == 0) list.Compact();
            }
        } depth(*this);
        for (Id id = firstId_; id < end; ++id) {
            Entry& entry = entries_[id - firstId_];
            if (!entry.removed) entry.callback(args...);
        }
    }

private:
    struct Entry {
        Callback callback;
        bool removed = false;
    };

    /// Drops removed handlers at the front so ids stay stable.
    void Compact() {
        while (!entries_.empty() && entries_.front().removed) {
            entries_.pop_front();
            ++firstId_;
        }
    }

    std::deque<Entry> entries_; ///< a deque: adding while invoking never moves a running handler
    Id firstId_ = 0;            ///< id of entries_.front()
    Id nextId_ = 0;
    int invoking_ = 0;
};

} // namespace quillmere::platform
