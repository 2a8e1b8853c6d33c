/*
 * Gives a test an empty folder of its own to fill with content files, and deletes it together with
 * the object.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillmere::testing {

/// A throwaway data/ folder named after the running test, removed afterwards.
class TempDataDir final {
public:
    TempDataDir() {
        // GoogleTest returns null here outside a running test, so create this only within one, for
        // example as a fixture member.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("qm-data-" + std::string(info->test_suite_name()) + "-" + info->name());
        // Clears what an interrupted earlier run may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDataDir() { std::filesystem::remove_all(path_); }
    // A copy would delete the same folder a second time.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    std::string path() const { return path_.string(); }
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path path_;
};

} // namespace quillmere::testing
