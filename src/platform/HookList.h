#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillmere::platform {

class Component;

/// The components one frame hook (Start, FixedUpdate, Update, LateUpdate)
/// is due for, in the order they were registered with the engine.
///
/// The engine adds a component when it becomes enabled (or starts) and takes
/// it out when it is disabled or destroyed, so a frame walks only what is
/// live: a switched-off room costs nothing. A removal leaves a gap, filled
/// again if the component comes back before the next compaction; the list
/// is compacted only after a removal.
///
/// A walk sees the list as it changes: a component added behind the walk's
/// position is called in this walk, one added before it waits for the next,
/// exactly as a walk over every registered component in order would do.
class HookList final {
public:
    /// `which` is this list's place among a component's hook slots, where
    /// the list keeps each component's index for a removal without a search.
    explicit HookList(std::size_t which) : which_(which) {}

    /// Puts the component at its place by registration serial.
    void Add(Component& component, std::uint64_t serial);
    /// Leaves a gap where the component was (nothing when it is not listed).
    void Remove(const Component& component, std::uint64_t serial);
    /// Calls fn for each listed component registered before the walk began
    /// (serial below `limit`), in order. Not reentrant.
    template <class Fn>
    void Walk(std::uint64_t limit, Fn&& fn) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            const Entry entry = entries_[cursor_];
            if (entry.serial >= limit) break;
            if (entry.component) fn(*entry.component);
        }
        walking_ = false;
    }
    /// Closes the gaps left by removals (nothing to do without one).
    void Compact();
    /// Listed components, gaps not counted.
    std::size_t size() const { return entries_.size() - gaps_; }

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;
    };
    std::size_t Find(std::uint64_t serial) const;
    /// Where the entry of the component is: its kept index when that still
    /// holds, otherwise found by serial.
    std::size_t Locate(const Component& component, std::uint64_t serial) const;
    void Note(std::size_t at);

    std::size_t which_;
    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    std::size_t cursor_ = 0;
    bool walking_ = false;
};

} // namespace quillmere::platform
