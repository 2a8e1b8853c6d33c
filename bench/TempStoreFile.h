#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace quillmere::bench {

/// A preferences store file in a fresh temporary directory (named after the
/// benchmark that uses it), removed afterwards.
class TempStoreFile final {
public:
    explicit TempStoreFile(const std::string& benchName) {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() /
               ("quillmere-bench-" + benchName + "-" + std::to_string(seed()));
        std::filesystem::create_directories(dir_);
    }
    ~TempStoreFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempStoreFile(const TempStoreFile&) = delete;
    TempStoreFile& operator=(const TempStoreFile&) = delete;

    std::string Path() const { return (dir_ / "prefs.sqlite").string(); }

private:
    std::filesystem::path dir_;
};

} // namespace quillmere::bench
