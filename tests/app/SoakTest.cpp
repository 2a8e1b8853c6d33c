// The soak bot: random but legal input over whole runs of every level. A run
// must end cleanly: no crash, no handler that failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string RunGame(const std::string& arguments, int& status) {
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null '") +
                          QUILLMERE_BINARY + "' " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

/// Writes a replay of random presses of the game's keys and pad buttons.
void WriteRandomInput(const fs::path& file, unsigned seed, int frames) {
    const char* buttons[] = {"Keyboard/w", "Keyboard/a", "Keyboard/s", "Keyboard/d", "Keyboard/e",
                             "Keyboard/tab", "Keyboard/space", "Keyboard/escape", "Gamepad/buttonEast",
                             "Mouse/rightButton", "Keyboard/enter", "Keyboard/downArrow"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(buttons)) - 1);
    std::uniform_int_distribution<int> gap(1, 25);
    std::uniform_int_distribution<int> hold(1, 40);
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    std::vector<std::pair<int, std::string>> events; // replays go in frame order
    for (int frame = 1; frame < frames - 50;) {
        const std::string control = buttons[pick(random)];
        events.push_back({frame, control + " 1"});
        events.push_back({frame + hold(random), control + " 0"});
        if (pick(random) == 0) events.push_back({frame, "Gamepad/leftStick " + std::to_string(axis(random)) + "," + std::to_string(axis(random))});
        if (pick(random) == 1) events.push_back({frame, "Mouse/position " + std::to_string(random() % 1280) + "," + std::to_string(random() % 720)});
        frame += gap(random);
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ofstream out(file);
    out << "# soak input, seed " << seed << "\n";
    for (const auto& [frame, event] : events) out << frame << " " << event << "\n";
}

class SoakTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoakTest, RandomInputAcrossAWholeRunEndsClean) {
    const std::string level = GetParam();
    fs::path dir = fs::temp_directory_path() / ("qm-soak-" + level);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path input = dir / "input.txt";
    WriteRandomInput(input, static_cast<unsigned>(std::hash<std::string>{}(level)), 3600);
    int status = -1;
    std::string output = RunGame("--headless --scene run --level " + level + " --frames 3600 --seed 3 --prefs '" +
                                     (dir / "prefs.sqlite").string() + "' --replay '" + input.string() + "'",
                                 status);
    // Random presses may reach the pause view's way back to the menu and its
    // Quit: a clean early exit is as good as running to the last frame.
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Frames: "), std::string::npos) << output;
    EXPECT_EQ(output.find(" failed"), std::string::npos) << output;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, SoakTest, ::testing::Values("tutorial", "cottage", "manor", "cellar", "tower", "nostalgia"));

} // namespace
