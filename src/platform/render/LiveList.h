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
/// the order, for lists whose first item matters (the main camera).
template <class T>
class LiveList final {
public:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static bool Listed(const T* item) { return item->liveSlot_ != 0; }
    static void Join(T* item) {
        if (Listed(item)) return;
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
