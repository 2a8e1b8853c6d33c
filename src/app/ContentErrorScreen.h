#pragma once

#include <string>

namespace quillmere::platform {
class Scene;
} // namespace quillmere::platform

namespace quillmere {

/// What stands in a scene whose content cannot be read: the problem on
/// screen and a button out (back to the menu, or quitting when the menu
/// itself is what cannot be built). Made in code, since the content is what
/// is broken.
class ContentErrorScreen final {
public:
    /// Longest problem text shown; the log keeps all of it.
    static constexpr std::size_t kMaxShown = 700;

    static void Build(platform::Scene& scene, const std::string& problem, bool toMenu);
};

} // namespace quillmere
