#pragma once

// What the fuzz targets share: a scratch folder in memory-backed storage,
// quiet logging, and the content library set up as the game sets it up.

#include "app/Registration.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/content/ContentLibrary.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quillmere::fuzz {

namespace fs = std::filesystem;

/// A fault the target found that is not a crash: libFuzzer keeps the input
/// that led here, as for a crash.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

/// One folder per fuzzing process, in /dev/shm when there is one (files are
/// written for every input), removed at exit.
inline const fs::path& ScratchRoot() {
    static const fs::path root = [] {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path dir = base / ("qm-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::atexit([] { std::error_code ignored; fs::remove_all(ScratchRoot(), ignored); });
        return dir;
    }();
    return root;
}

/// An empty content folder for one input.
inline fs::path FreshDataDir() {
    fs::path dir = ScratchRoot() / "data";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    return dir;
}

/// Writes one input file. False when the file system will not have it (a
/// bundle naming both "records/items" and "records/items/key.json"): such an
/// input is no content folder at all, and the target refuses it.
[[nodiscard]] inline bool WriteFile(const fs::path& file, std::string_view text) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

/// Content inputs are files with their place under data/: the first line is
/// the relative path ("records/levels/manor.json"), the rest its text. A
/// bundle (a whole folder) is several such files, each starting with a line
/// "=== relative/path".
struct ContentFile {
    std::string path;
    std::string text;
};

/// Names the fuzzer may use: under records/, templates/ or scenes/, ending in
/// .json, without "..", so a mutated name never writes outside the folder.
inline bool UsableContentPath(const std::string& path) {
    if (path.size() < 6 || path.size() > 120 || path.front() == '/' || path.find("..") != std::string::npos) return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    if (path.compare(path.size() - 5, 5, ".json") != 0) return false;
    for (const char* root : {"records/", "templates/", "scenes/"}) {
        if (path.rfind(root, 0) == 0) return path.find("//") == std::string::npos;
    }
    return false;
}

inline std::vector<ContentFile> SplitBundle(std::string_view input) {
    std::vector<ContentFile> files;
    const std::string_view marker = "=== ";
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t lineEnd = input.find('\n', at);
        if (lineEnd == std::string_view::npos) break;
        std::string_view line = input.substr(at, lineEnd - at);
        if (line.substr(0, marker.size()) != marker) break;
        std::size_t next = input.find("\n=== ", lineEnd);
        const std::size_t bodyEnd = next == std::string_view::npos ? input.size() : next;
        files.push_back({std::string(line.substr(marker.size())), std::string(input.substr(lineEnd + 1, bodyEnd - lineEnd - 1))});
        at = next == std::string_view::npos ? input.size() : next + 1;
    }
    return files;
}

/// The game's content library over a folder, every type registered, as the
/// game's --check builds it. An engine exists (templates may make objects);
/// one serves every input, as making one costs more than most inputs.
class Content {
public:
    explicit Content(const fs::path& dataDir) : library_(dataDir.string()) {
        static platform::Engine engine;
        platform::ContentLibrary::SetInstance(&library_);
        RegisterEverything(library_);
    }
    ~Content() { platform::ContentLibrary::SetInstance(nullptr); }
    platform::ContentLibrary& library() { return library_; }

private:
    platform::ContentLibrary library_;
};

/// Joined problems, the value compared between two loads of the same content.
inline std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& problem : problems) all += problem + "\n";
    return all;
}

inline void QuietLog() { platform::Log::SetQuiet(true); }

} // namespace quillmere::fuzz
