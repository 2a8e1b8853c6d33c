// Every test process works in a temporary folder of its own (TMPDIR), so
// tests that run at the same time, or two test runs side by side, never share
// files; SDL's preference folder lives in it too, so nothing a test writes or
// deletes there touches a player's saves. The drivers need no display or
// sound card unless the caller chose others.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct TestEnvironment {
    TestEnvironment() {
        const char* outer = std::getenv("TMPDIR");
        folder = fs::path(outer && *outer ? outer : "/tmp") / ("quillmere-tests-" + std::to_string(::getpid()));
        std::error_code error;
        fs::create_directories(folder / "home", error);
        setenv("TMPDIR", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", (folder / "home").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    ~TestEnvironment() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
};

const TestEnvironment environment;

} // namespace
