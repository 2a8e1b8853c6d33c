// scripts/play builds only what playing needs, then starts the game. Run
// against a stand-in cmake that logs what it is asked to build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The temporary stream is closed at the end of its statement, so the text is complete on disk
// before the file is made executable and run. Missing parent directories are created first.
void WriteScript(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/usr/bin/env bash\n" << text;
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

TEST(PlayScriptTest, BuildsTheGameOnlyAndStartsIt) {
    // The directory name is fixed, so whatever an earlier run left behind, for instance after a
    // failed ASSERT, is cleared before anything is copied.
    const fs::path root = fs::temp_directory_path() / "qm-play-script";
    fs::remove_all(root);
    // The real scripts are copied. The directory is created inside the argument list, which is
    // evaluated before the copy starts.
    for (const char* script : {"play", "build"})
        fs::copy(fs::path(QUILLMERE_SOURCE_DIR) / "scripts" / script, root / "scripts" / script,
                 (fs::create_directories(root / "scripts"), fs::copy_options::overwrite_existing));
    // Setup is replaced by a script that succeeds without doing anything.
    WriteScript(root / "scripts" / "setup", "exit 0\n");
    // The stand-in cmake logs each call; building makes a game that says hello.
    WriteScript(root / "bin" / "cmake", "echo \"$*\" >> \"" + (root / "cmake.log").string() + "\"\n" +
                                            "if [ \"$1\" = --build ]; then mkdir -p \"$2\"; printf '#!/bin/sh\\necho started \"$@\"\\n' > \"$2/quillmere\";"
                                            " chmod +x \"$2/quillmere\"; fi\n");
    const std::string command = "PATH='" + (root / "bin").string() + "':\"$PATH\" '" + (root / "scripts" / "play").string() +
                                "' --version > '" + (root / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::stringstream log, out;
    log << std::ifstream(root / "cmake.log").rdbuf();
    out << std::ifstream(root / "out.txt").rdbuf();
    EXPECT_NE(log.str().find("--build " + (root / "build" / "release").string()), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("--target quillmere"), std::string::npos) << log.str();
    EXPECT_NE(out.str().find("started --data"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("--version"), std::string::npos) << out.str();
    fs::remove_all(root);
}

} // namespace
