/*
 * Mixes bytes one at a time into a running hash, so the order of the calls counts.
 */
#include "platform/DigestWriter.h"

#include <cmath>

namespace quillmere::platform {

void DigestWriter::Add(const void* data, std::size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        value_ ^= bytes[i];
        value_ *= 1099511628211ull;
    }
}

void DigestWriter::AddRounded(double value) {
    // 0.0014 is added as 1; infinities and NaN share one fixed value.
    Add(std::isfinite(value) ? static_cast<std::int64_t>(std::llround(value * 1000.0)) : std::int64_t{0x7ff0});
}

} // namespace quillmere::platform
