/*
 * Checks how JsonRecord turns plain structs into JSON text and back, using records registered
 * through QM_JSON_RECORD. Each test fills a record or a literal text, passes it through
 * ToCompactJson or FromJson, and compares the exact text or the members read. The parameterised
 * suite feeds in texts that have to be refused, and checks both the message and that the target
 * record is untouched.
 */
#include "platform/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quillmere::platform {
namespace {

struct SaveLike {
    int shadowSalt = 0;
    std::vector<int> ownedPerks;
    std::vector<int> ownedDocs;
    bool additionalPerkSlot = false;
    std::vector<int> ownedAchivments;
};
QM_JSON_RECORD(SaveLike, shadowSalt, ownedPerks, ownedDocs, additionalPerkSlot, ownedAchivments)

struct Tuning {
    float volume = 0.8f;
    std::string name = "default";
};
QM_JSON_RECORD(Tuning, volume, name)

struct Nested {
    Tuning tuning;
    std::vector<Tuning> extra;
    int count = 7;
};
QM_JSON_RECORD(Nested, tuning, extra, count)

TEST(JsonRecordTest, WritesCompactTextInDeclaredOrder) {
    // The expected text follows the member list given to QM_JSON_RECORD, not the alphabet: sorted
    // keys would put additionalPerkSlot first. Empty vectors are still written, as [].
    SaveLike record;
    record.shadowSalt = 12;
    record.ownedPerks = {0, 3};
    record.additionalPerkSlot = true;
    record.ownedAchivments = {1};
    EXPECT_EQ(JsonRecord::ToCompactJson(record),
              R"({"shadowSalt":12,"ownedPerks":[0,3],"ownedDocs":[],"additionalPerkSlot":true,"ownedAchivments":[1]})");

    Nested nested;
    nested.extra.push_back(Tuning{0.25f, "x"});
    // Floats are written in their short form: 0.8f must give 0.8, not the digits of the nearest
    // double, 0.800000011920929.
    EXPECT_EQ(JsonRecord::ToCompactJson(nested),
              R"({"tuning":{"volume":0.8,"name":"default"},"extra":[{"volume":0.25,"name":"x"}],"count":7})");
}

TEST(JsonRecordTest, RoundTripsEveryMemberKind) {
    Nested nested;
    nested.tuning = Tuning{0.1f, "über \"quoted\""};
    nested.extra = {Tuning{1.0f, ""}, Tuning{-3.5f, "b"}};
    // Written as a subtraction so that each literal fits an int; 2147483648 on its own does not.
    nested.count = -2147483647 - 1;
    Nested back;
    std::string error;
    ASSERT_TRUE(JsonRecord::FromJson(JsonRecord::ToCompactJson(nested), back, &error)) << error;
    // Compared without a tolerance, so the text has to carry enough digits to restore the same
    // float.
    EXPECT_EQ(back.tuning.volume, 0.1f);
    EXPECT_EQ(back.tuning.name, nested.tuning.name);
    ASSERT_EQ(back.extra.size(), 2u);
    EXPECT_EQ(back.extra[1].volume, -3.5f);
    EXPECT_EQ(back.count, nested.count);
}

TEST(JsonRecordTest, MissingMembersKeepTheFreshRecordsValues) {
    // Whatever `out` held before, the result starts from a fresh record.
    SaveLike out;
    out.ownedPerks = {9};
    out.additionalPerkSlot = true;
    ASSERT_TRUE(JsonRecord::FromJson(R"({"shadowSalt":5})", out));
    EXPECT_EQ(out.shadowSalt, 5);
    EXPECT_TRUE(out.ownedPerks.empty());
    EXPECT_FALSE(out.additionalPerkSlot);

    Tuning tuning;
    ASSERT_TRUE(JsonRecord::FromJson("{}", tuning));
    EXPECT_EQ(tuning.volume, 0.8f);
    EXPECT_EQ(tuning.name, "default");
}

TEST(JsonRecordTest, IgnoresUnknownMembers) {
    SaveLike out;
    // Both a plain and a nested unknown member are skipped, while the known one between them is
    // still read.
    ASSERT_TRUE(JsonRecord::FromJson(R"({"version":3,"ownedDocs":[2],"extra":{"a":[1,"x"]}})", out));
    EXPECT_EQ(out.ownedDocs, std::vector<int>{2});
}

TEST(JsonRecordTest, ReadsIntegersAtTheEdgesOfTheirRange) {
    SaveLike out;
    ASSERT_TRUE(JsonRecord::FromJson(R"({"shadowSalt":2147483647,"ownedPerks":[-2147483648]})", out));
    EXPECT_EQ(out.shadowSalt, 2147483647);
    EXPECT_EQ(out.ownedPerks, std::vector<int>{-2147483647 - 1});
}

struct BadCase {
    const char* text;
    const char* errorPart;
};

class JsonRecordRejects : public testing::TestWithParam<BadCase> {};

// The case with "shadowSalt":1 and a bad ownedPerks[1] fails after a usable member, yet shadowSalt
// must still be 99. Members read before the failure must therefore not reach the caller's record.
TEST_P(JsonRecordRejects, LeavesTheRecordUnchanged) {
    SaveLike out;
    out.shadowSalt = 99;
    out.ownedPerks = {4};
    std::string error;
    EXPECT_FALSE(JsonRecord::FromJson(GetParam().text, out, &error));
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    EXPECT_EQ(out.shadowSalt, 99);
    EXPECT_EQ(out.ownedPerks, std::vector<int>{4});
}

// Each case pairs a text with a part of the expected message. 1e400 exceeds a double and counts as
// malformed, while 2147483648 parses but is one past the largest int. 18446744073709551616 is one
// past the unsigned 64-bit range and still has to give an integer error.
INSTANTIATE_TEST_SUITE_P(
    BadInput, JsonRecordRejects,
    testing::Values(BadCase{"", "malformed JSON"}, BadCase{R"({"shadowSalt":5)", "malformed JSON"},
                    BadCase{"{shadowSalt:5}", "malformed JSON"}, BadCase{R"({"shadowSalt":1e400})", "malformed JSON"},
                    BadCase{"[1,2]", "expected an object"},
                    BadCase{R"({"shadowSalt":"12"})", "shadowSalt\": expected an integer, got string"},
                    BadCase{R"({"shadowSalt":1.5})", "shadowSalt\": expected an integer, got a fractional"},
                    BadCase{R"({"shadowSalt":true})", "expected an integer, got boolean"},
                    BadCase{R"({"shadowSalt":null})", "expected an integer, got null"},
                    BadCase{R"({"shadowSalt":2147483648})", "outside the range"},
                    BadCase{R"({"shadowSalt":-2147483649})", "outside the range"},
                    BadCase{R"({"shadowSalt":18446744073709551616})", "expected an integer"},
                    BadCase{R"({"shadowSalt":1,"ownedPerks":[1,"x"]})", "ownedPerks[1]\": expected an integer"},
                    BadCase{R"({"ownedPerks":{}})", "ownedPerks\": expected an array"},
                    BadCase{R"({"additionalPerkSlot":1})", "additionalPerkSlot\": expected true or false"}));

TEST(JsonRecordTest, NamesNestedMembersAndRejectsOutOfRangeFloats) {
    Nested out;
    std::string error;
    EXPECT_FALSE(JsonRecord::FromJson(R"({"extra":[{},{"name":3}]})", out, &error));
    EXPECT_NE(error.find("extra[1].name"), std::string::npos) << error;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it parses and is then
    // refused by the member.
    EXPECT_FALSE(JsonRecord::FromJson(R"({"tuning":{"volume":1e39}})", out, &error));
    EXPECT_NE(error.find("tuning.volume"), std::string::npos) << error;
}

TEST(JsonRecordTest, WritesAwkwardValuesWithoutThrowing) {
    Tuning tuning;
    tuning.volume = std::nanf("");
    const std::string text = JsonRecord::ToCompactJson(tuning);
    EXPECT_EQ(text, R"({"volume":null,"name":"default"})");
    Tuning back;
    ASSERT_TRUE(JsonRecord::FromJson(text, back));
    // The fresh record holds 0.8, so NaN here shows that null was read as a value and not skipped
    // as if missing. An int member refuses null instead.
    EXPECT_TRUE(std::isnan(back.volume));

    tuning.name = "bad \xff byte"; // invalid UTF-8 is replaced, not thrown
    EXPECT_EQ(JsonRecord::ToCompactJson(tuning), "{\"volume\":null,\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

} // namespace
} // namespace quillmere::platform
