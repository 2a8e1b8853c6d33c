#pragma once

#include <optional>

namespace quillmere::platform {

/// A moment of the device's local clock.
struct LocalDateTime {
    int year = 2000;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;   ///< 0 to 23
    int minute = 0; ///< 0 to 59
};

/// The device's local clock; tests set a fixed moment ("21:37 on 24 December").
class LocalClock final {
public:
    static LocalDateTime Now();
    static void Override(const LocalDateTime& moment);
    static void ClearOverride();

private:
    static std::optional<LocalDateTime>& Fixed();
};

} // namespace quillmere::platform
