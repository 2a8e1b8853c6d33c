/*
 * Answers with the system's local time, or with one process-wide fixed moment for as long as that
 * is set.
 */
#include "platform/LocalClock.h"

#include <ctime>

namespace quillmere::platform {

std::optional<LocalDateTime>& LocalClock::Fixed() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

LocalDateTime LocalClock::Now() {
    if (Fixed()) return *Fixed();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so December arrives as 11 and leaves as
    // 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

void LocalClock::Override(const LocalDateTime& moment) { Fixed() = moment; }

void LocalClock::ClearOverride() { Fixed().reset(); }

} // namespace quillmere::platform
