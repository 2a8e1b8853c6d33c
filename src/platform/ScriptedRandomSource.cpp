/*
 * Answers each draw from the front of a queue, and with min once it is empty.
 */
#include "platform/ScriptedRandomSource.h"

#include <algorithm>

namespace quillmere::platform {

bool ScriptedRandomSource::Next(double& value) {
    if (values_.empty()) {
        ++misses_;
        return false;
    }
    value = values_.front();
    values_.pop_front();
    return true;
}

int ScriptedRandomSource::Int(int min, int max) {
    double value = 0;
    // Next runs first, so even an empty range uses up a value.
    if (!Next(value) || max <= min) return min;
    // 7 in [0, 3) gives 2.
    return std::clamp(static_cast<int>(value), min, max - 1);
}

float ScriptedRandomSource::Float(float min, float max) {
    double value = 0;
    if (!Next(value)) return min;
    return std::clamp(static_cast<float>(value), min, std::max(min, max));
}

} // namespace quillmere::platform
