#pragma once

#include <cstddef>
#include <vector>

namespace quillmere::platform {

/// The components of one type that are active and enabled now: they join in
/// OnEnable and leave in OnDisable (or when destroyed), so drawing walks only
/// what can be seen instead of every scene tree.
///
/// Each item keeps its place in the list (`liveSlot_`: index + 1, 0 when not
/// listed), so leaving is constant time: a house switches off thousands of
/// sprites at once. Leave moves the last item into the gap; LeaveInOrder keeps
/// the order, for lists whose first item matters (the main camera);
/// LeaveLater leaves the gap for later.
template <class T>
class LiveList final {
public:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static bool Listed(const T* item) { return item->liveSlot_ != 0; }
    /// Gaps left by LeaveLater and not closed yet.
    static std::size_t& gaps() {
        static std::size_t count = 0;
        return count;
    }
    static void Join(T* item) {
        if (Listed(item)) return;
        // Gaps never read (nothing drawn: headless) must not pile up.
        if (gaps() > 1024 && gaps() * 2 > items().size()) Compacted();
        items().push_back(item);
        item->liveSlot_ = items().size();
    }
    static void Leave(T* item) {
        if (!Listed(item)) return;
        auto& list = items();
        const std::size_t index = item->liveSlot_ - 1;
        T* last = list.back();
        list[index] = last;
        last->liveSlot_ = index + 1;
        list.pop_back();
        item->liveSlot_ = 0;
    }
    /// Leaves a gap instead of moving the last item into it, so that only the
    /// leaving item is touched (a house switching off the rooms it has just
    /// made, out of the cache by then). A list left this way is read through
    /// Compacted(), which closes the gaps first.
    static void LeaveLater(T* item) {
        if (!Listed(item)) return;
        items()[item->liveSlot_ - 1] = nullptr;
        item->liveSlot_ = 0;
        ++gaps();
    }
    /// The list without gaps, in the order the items joined.
    static std::vector<T*>& Compacted() {
        auto& list = items();
        if (gaps() == 0) return list;
        std::size_t kept = 0;
        for (T* item : list) {
            if (!item) continue;
            list[kept++] = item;
            item->liveSlot_ = kept;
        }
        list.resize(kept);
        gaps() = 0;
        return list;
    }
    static void LeaveInOrder(T* item) {
        if (!Listed(item)) return;
        auto& list = items();
        const std::size_t index = item->liveSlot_ - 1;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t i = index; i < list.size(); ++i) list[i]->liveSlot_ = i + 1;
        item->liveSlot_ = 0;
    }
};

} // namespace quillmere::platform
