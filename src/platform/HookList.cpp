/*
 * Keeps entries sorted by serial and caches each one's index in its component, so adding and
 * removing can often skip the binary search. Removal only nulls an entry, which leaves indices
 * steady until Compact erases the gaps and renews them. An insertion shifts later entries without
 * renewing theirs, so Locate trusts a cached index only if the serial there matches.
 */
#include "platform/HookList.h"

#include "platform/Component.h"

#include <algorithm>

namespace quillmere::platform {

std::size_t HookList::Find(std::uint64_t serial) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), serial,
                                     [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    return static_cast<std::size_t>(at - entries_.begin());
}

std::size_t HookList::Locate(const Component& component, std::uint64_t serial) const {
    const std::size_t kept = component.hookSlots_[which_];
    if (kept < entries_.size() && entries_[kept].serial == serial) return kept;
    return Find(serial);
}

void HookList::Note(std::size_t at) {
    if (Component* c = entries_[at].component) c->hookSlots_[which_] = static_cast<std::uint32_t>(at);
}

void HookList::Add(Component& component, std::uint64_t serial) {
    // Most additions are the newest component: the end, without a search.
    if (entries_.empty() || entries_.back().serial < serial) {
        entries_.push_back({serial, &component});
        Note(entries_.size() - 1);
        return;
    }
    const std::size_t at = Locate(component, serial);
    if (at < entries_.size() && entries_[at].serial == serial) {
        // Only refilling a gap lowers the count; adding a component that is still listed changes
        // nothing.
        if (!entries_[at].component) --gaps_;
        entries_[at].component = &component;
        Note(at);
        return;
    }
    // With the walk at index 2, inserting at 1 moves the current entry to 3; unless the cursor
    // follows, that entry is called twice.
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{serial, &component});
    Note(at);
    // Inserted before (or at) the entry being walked: that entry moved one on.
    if (walking_ && at <= cursor_) ++cursor_;
}

void HookList::Remove(const Component& component, std::uint64_t serial) {
    const std::size_t at = Locate(component, serial);
    if (at >= entries_.size() || entries_[at].serial != serial || !entries_[at].component) return;
    entries_[at].component = nullptr;
    ++gaps_;
}

void HookList::Compact() {
    // Erasing during a walk would shift entries under the cursor, and some would be skipped.
    if (gaps_ == 0 || walking_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    gaps_ = 0;
    for (std::size_t at = 0; at < entries_.size(); ++at) Note(at);
}

} // namespace quillmere::platform
