#pragma once

#include <cstdint>
#include <string>

namespace quillmere::platform {

class Scene;

/// A fingerprint of a scene's state: every object's path, active flag and
/// position (to a thousandth of a unit), and what each component adds of
/// its own state (Component::AddToDigest). Two runs with the same seed and the
/// same input end with the same digest; tests and replays compare them.
class SceneDigest final {
public:
    static std::uint64_t Compute(const Scene& scene);
    static std::string ToHex(std::uint64_t digest);
};

} // namespace quillmere::platform
