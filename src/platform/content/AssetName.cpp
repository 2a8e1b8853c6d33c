#include "platform/content/AssetName.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace quillmere::platform {

const std::string AssetName::kEmpty;

const std::string* AssetName::Keep(std::string_view text) {
    if (text.empty()) return &kEmpty;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    struct Kept {
        std::mutex lock;
        // Nodes do not move: the kept strings stay where they are.
        std::unordered_set<std::string, Hash, std::equal_to<>> names;
    };
    // Never destroyed: names may be read by objects torn down after main.
    static Kept* const kept = new Kept;
    std::lock_guard guard(kept->lock);
    if (auto found = kept->names.find(text); found != kept->names.end()) return &*found;
    return &*kept->names.emplace(text).first;
}

} // namespace quillmere::platform
