// Every test process runs with its own home for SDL's preference folder, so
// nothing a test writes or deletes there touches a player's saves, and with
// the drivers that need no display or sound card unless the caller chose.
#include <cstdlib>
#include <filesystem>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        const std::filesystem::path home = std::filesystem::temp_directory_path() / "quillmere-test-home";
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
};

const TestEnvironment environment;

} // namespace
