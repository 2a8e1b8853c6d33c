#include "platform/content/AssetName.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmere::testing {
namespace {

using platform::AssetName;

// A name is kept once: names made apart from equal text are one string, so
// comparing them compares pointers; different or emptied names are not.
TEST(AssetNameTest, EqualTextSharesOneKeptStringAndReadsAsIt) {
    std::string text = "sprites/digit_glow#7"; // longer than a short string's own room
    const AssetName a(text);
    const AssetName b("sprites/digit_glow#7");
    text[0] = 'S'; // the kept copy is its own
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, "sprites/digit_glow#7");
    EXPECT_EQ("name " + a, "name sprites/digit_glow#7");

    AssetName c = a;
    c = "sprites/digit_glow#8";
    EXPECT_NE(c, a);
    EXPECT_EQ(a.str(), "sprites/digit_glow#7");

    c = std::string();
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c, AssetName());
    EXPECT_EQ(&AssetName("").str(), &AssetName().str());
}

} // namespace
} // namespace quillmere::testing
