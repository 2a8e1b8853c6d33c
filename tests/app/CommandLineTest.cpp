/*
 * Feeds argument lists to the command line parser and checks what it refuses and what it stores.
 * The helper builds an argv like the one a program receives; an empty result means the arguments
 * were accepted, and a refusal must carry a nonzero exit code.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere {
namespace {

/// Parses the arguments after the program name; the exit code when refused.
std::optional<int> Parse(CommandLine& line, std::vector<std::string> args) {
    args.insert(args.begin(), "quillmere");
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change between here and the
    // parse.
    for (std::string& arg : args) argv.push_back(arg.data());
    return line.Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, NumbersOutOfRangeOrNotNumbersAreRefused) {
    // Several values sit just outside a limit, such as 4294967296, one more than 32 unsigned bits
    // can hold; others have stray characters or are empty.
    const std::vector<std::vector<std::string>> refused = {
        {"--frames", "-1"},       {"--frames", "99999999999999999999999"}, {"--frames", "0"},
        {"--frames", "1000000001"}, {"--frames", "12x"},                   {"--frames", ""},
        {"--seed", ""},           {"--seed", "-3"},                        {"--seed", "4294967296"},
        {"--seed", "1.5"},        {"--seed", " 7"},
        {"--insanity", "101"},    {"--insanity", "-5"},                    {"--insanity", "50%"},
        {"--last-device", "joystick"}, {"--last-device", ""},
    };
    for (const auto& args : refused) {
        // A fresh object for each case keeps one parse from affecting the next.
        CommandLine line;
        const auto exit = Parse(line, args);
        // The assertion ends the test before an empty optional could be dereferenced below.
        ASSERT_TRUE(exit.has_value()) << args[0] << " \"" << args[1] << "\"";
        EXPECT_NE(*exit, 0) << args[0] << " \"" << args[1] << "\"";
    }
}

TEST(CommandLineTest, NumbersInRangeAreRead) {
    CommandLine line;
    // Both numbers are the largest accepted; one more of either is in the refused list above.
    EXPECT_FALSE(Parse(line, {"--frames", "1000000000", "--seed", "4294967295"}));
    EXPECT_EQ(line.frames, 1000000000u);
    EXPECT_EQ(line.seed, 4294967295u);
    CommandLine zero;
    EXPECT_FALSE(Parse(zero, {"--seed", "0", "--frames", "1"}));
    EXPECT_EQ(zero.seed, 0u);
    EXPECT_EQ(zero.frames, 1u);
    EXPECT_FALSE(zero.insanity.has_value());
    CommandLine mad;
    EXPECT_FALSE(Parse(mad, {"--insanity", "100"}));
    EXPECT_EQ(mad.insanity, 100u);
    CommandLine pretending;
    EXPECT_FALSE(Parse(pretending, {"--last-device", "gamepad"}));
    EXPECT_EQ(pretending.lastDevice, "gamepad");
}

TEST(CommandLineTest, PrefValuesAreAKeyAndAFiniteNumber) {
    CommandLine line;
    EXPECT_FALSE(Parse(line, {"--pref", "captions=1", "--pref", "brightness=0.7", "--pref", "GameData.x_2=-3", "--first-launch"}));
    ASSERT_EQ(line.prefValues.size(), 3u);
    EXPECT_EQ(line.prefValues[0].key, "captions");
    EXPECT_FALSE(line.prefValues[0].isFloat) << "a whole number is stored as an integer";
    EXPECT_DOUBLE_EQ(line.prefValues[1].value, 0.7);
    EXPECT_TRUE(line.prefValues[1].isFloat);
    EXPECT_EQ(line.prefValues[2].value, -3.0);
    EXPECT_TRUE(line.firstLaunch);
    // Besides malformed keys and missing parts, this covers numbers that are not finite: 1e999 is
    // too large for a double. 3000000000 is finite but exceeds 2147483647, the largest signed
    // 32-bit integer.
    for (const char* refused : {"captions", "=1", "captions=", "cap tions=1", "x=nan", "x=inf", "x=1e999",
                                       "x=3000000000", "x=1;DROP", "a'b=1"}) {
        CommandLine bad;
        const auto exit = Parse(bad, {"--pref", refused});
        ASSERT_TRUE(exit.has_value()) << refused;
        EXPECT_NE(*exit, 0) << refused;
    }
}

} // namespace
} // namespace quillmere
