#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillmere::platform {

/// Collects a scene's state into its digest: FNV-1a, 64 bits, simple and
/// stable across builds and platforms. Components add what they hold through
/// Component::AddToDigest.
class DigestWriter final {
public:
    void Add(const void* data, std::size_t size);
    void Add(std::int64_t value) { Add(&value, sizeof value); }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    /// A number to a thousandth, so that rounding noise below it does not count.
    void AddRounded(double value);

    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

} // namespace quillmere::platform
