#pragma once

#include <algorithm>
#include <vector>

namespace quillmere::platform {

/// The components of one type that are active and enabled now: they join in
/// OnEnable and leave in OnDisable (or when destroyed), so drawing walks only
/// what can be seen instead of every scene tree.
template <class T>
class LiveList final {
public:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static void Join(T* item, bool& listed) {
        if (listed) return;
        items().push_back(item);
        listed = true;
    }
    static void Leave(T* item, bool& listed) {
        if (!listed) return;
        auto& list = items();
        if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
        listed = false;
    }
};

} // namespace quillmere::platform
