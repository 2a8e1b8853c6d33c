#pragma once

#include "platform/Log.h"
#include "platform/content/References.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

/// Translation between a manager's owned records and their positions in its
/// configured list, the form the save record keeps them in.
class OwnedList final {
public:
    OwnedList() = delete;

    template <class T>
    static bool Contains(const std::vector<const T*>& list, const T* record) {
        return std::find(list.begin(), list.end(), record) != list.end();
    }

    /// Walks the configured list from position 0 and takes every position
    /// whose record is owned, so the result is ascending and has no repeats.
    template <class T>
    static std::vector<std::int32_t> ToPositions(const std::vector<platform::RecordRef<T>>& all,
                                                 const std::vector<const T*>& owned) {
        std::vector<std::int32_t> positions;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const T* record = all[i].get();
            if (record != nullptr && Contains(owned, record)) positions.push_back(static_cast<std::int32_t>(i));
        }
        return positions;
    }

    /// The records at the given positions, in the given order. A position
    /// outside the list (a save from a build with a longer list) is logged
    /// and skipped, and so is a position given twice.
    template <class T>
    static std::vector<const T*> FromPositions(const std::vector<platform::RecordRef<T>>& all,
                                               const std::vector<std::int32_t>& positions, const char* what) {
        std::vector<const T*> records;
        for (std::int32_t position : positions) {
            const bool inRange = position >= 0 && static_cast<std::size_t>(position) < all.size();
            const T* record = inRange ? all[static_cast<std::size_t>(position)].get() : nullptr;
            if (record == nullptr) {
                platform::Log::Warning("The saved progress names " + std::string(what) + " " +
                                       std::to_string(position) + ", which this game does not have; it is skipped");
                continue;
            }
            if (!Contains(records, record)) records.push_back(record);
        }
        return records;
    }

    /// Every record of the configured list, in order, that is not owned.
    template <class T>
    static std::vector<const T*> NotOwned(const std::vector<platform::RecordRef<T>>& all,
                                          const std::vector<const T*>& owned) {
        std::vector<const T*> rest;
        for (const platform::RecordRef<T>& ref : all) {
            if (ref.get() != nullptr && !Contains(owned, ref.get())) rest.push_back(ref.get());
        }
        return rest;
    }
};

} // namespace quillmere
