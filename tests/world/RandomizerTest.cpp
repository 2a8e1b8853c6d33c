/*
 * Pins down how the random helpers turn raw draws into results. The fixture installs a source that
 * hands back scripted values and logs the bounds of each draw, so a test can fix an outcome and
 * then check the range the helper asked for. Tests about repeatability or spread call Random::Seed
 * first and from then on leave source_ alone, since their expectations need real generated
 * numbers. The log grows until a test clears it, which is why table-driven tests that count draws
 * per case empty it at the top of the loop.
 */
#include "world/Addons.h"
#include "world/Randomizer.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillmere::testing {
namespace {

using platform::Random;

/// Answers scripted values (not clamped, so a test sees what the helper
/// asks for) and records the bounds of every draw.
class RecordingSource final : public platform::RandomSource {
public:
    // Integer and float bounds share one log as double. Both widen without loss, so the tests can
    // compare bounds with exact equality.
    struct Call {
        bool isFloat;
        double min, max;
    };
    // Int and Float take from this one queue, so scripted values must stand in the order of the
    // draws, whatever their kind.
    std::deque<double> script;
    std::vector<Call> calls;

    // The scripted double is cut to an int. With the script used up, the draw answers min, the
    // lowest legal value, and is still logged.
    int Int(int min, int max) override {
        calls.push_back({false, static_cast<double>(min), static_cast<double>(max)});
        return static_cast<int>(Next(min));
    }
    float Float(float min, float max) override {
        calls.push_back({true, min, max});
        return static_cast<float>(Next(min));
    }

private:
    double Next(double fallback) {
        if (script.empty()) return fallback;
        double v = script.front();
        script.pop_front();
        return v;
    }
};

class RandomizerTest : public ::testing::Test {
protected:
    // Random takes ownership of the source, so the raw pointer has to be fetched before the move;
    // source is null afterwards.
    RandomizerTest() {
        auto source = std::make_unique<RecordingSource>();
        source_ = source.get();
        Random::SetSource(std::move(source));
    }
    // Random is static state shared by the whole test program, so each test ends by reseeding it
    // with a fixed value.
    ~RandomizerTest() override { Random::Seed(1); }

    // Replaces whatever is left of the previous script but keeps the log of calls.
    void Script(std::initializer_list<double> values) { source_->script.assign(values); }
    /// Every draw so far was an integer draw in [min, max).
    void ExpectIntDraws(std::size_t count, int min, int max) const {
        // A failed count leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(source_->calls.size(), count);
        for (const auto& call : source_->calls) {
            EXPECT_FALSE(call.isFloat);
            EXPECT_EQ(call.min, min);
            EXPECT_EQ(call.max, max);
        }
    }

    RecordingSource* source_ = nullptr;
};

// Success means draw < chances, with draws from 1 to 100. A chance of 100 therefore still fails on
// a draw of 100, and 101 is the smallest value that succeeds on each draw. A chance of 1 fails
// like 0 or a negative one, because no draw lies below 1.
TEST_F(RandomizerTest, ChancesProcSucceedsWhenTheDrawIsBelowTheChance) {
    struct Case {
        int chances;
        int draw; // of [1, 101)
        bool expected;
    };
    const Case cases[] = {
        {101, 100, true}, {101, 1, true},  {100, 99, true}, {100, 100, false}, {50, 49, true},
        {50, 50, false},  {1, 1, false},   {0, 1, false},   {-7, 1, false},
    };
    for (const Case& c : cases) {
        source_->calls.clear();
        Script({static_cast<double>(c.draw)});
        EXPECT_EQ(Randomizer::ChancesProc(c.chances), c.expected) << c.chances << " with draw " << c.draw;
        ExpectIntDraws(1, 1, 101);
    }
}

// Same rule as a chance of 50: 49 of the 100 possible draws succeed. The log is not cleared in the
// loop, so the range check afterwards covers all 100 draws at once.
TEST_F(RandomizerTest, FiftyFiftyIsTrueExactlyForTheDrawsOneToFortyNine) {
    for (int draw = 1; draw <= 100; ++draw) {
        Script({static_cast<double>(draw)});
        EXPECT_EQ(Randomizer::FiftyFifty(), draw <= 49) << draw;
    }
    ExpectIntDraws(100, 1, 101);
}

// Each index gets its own draw against a chance of 20, and the walk stops at the first success.
// With draws 50, 20, 5 the first two fail, since 20 is not below 20, and index 2 wins after three
// draws. A length of zero or less draws nothing and gives 0, so a result of 0 can mean a hit on
// the first index, no hit or no entries.
TEST_F(RandomizerTest, ChooseHierarhyReturnsTheFirstIndexWhoseDrawSucceeds) {
    struct Case {
        int lenght;
        std::vector<double> draws;
        int expected;
        std::size_t drawsUsed;
    };
    const Case cases[] = {
        {3, {19}, 0, 1},
        {3, {50, 10}, 1, 2},
        {3, {50, 20, 5}, 2, 3},
        {3, {50, 50, 50}, 0, 3}, // every draw fails: falls back to 0
        {0, {5}, 0, 0},
        {-2, {5}, 0, 0},
    };
    for (const Case& c : cases) {
        source_->calls.clear();
        source_->script.assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(Randomizer::ChooseHierarhy(20, c.lenght), c.expected) << "lenght " << c.lenght;
        ExpectIntDraws(c.drawsUsed, 1, 101);
    }
}

TEST_F(RandomizerTest, DoubleComesFromTheSecondGeneratorAndRepeatsWithTheSeed) {
    Random::Seed(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) first.push_back(Randomizer::Double());
    // Seeding again with the same number must restart the sequence behind Double as well, so the
    // second run has to match the first bit for bit.
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) {
        double d = Randomizer::Double();
        EXPECT_EQ(d, first[static_cast<std::size_t>(i)]);
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // Rules out a generator stuck on a few values, while leaving room for some repeats.
    EXPECT_GT(std::set<double>(first.begin(), first.end()).size(), 90u);
}

// The two failures differ in type: invalid_argument derives from logic_error, so the runtime_error
// handler below cannot catch it. The message texts are compared too, so rewording them breaks this
// test.
TEST_F(RandomizerTest, BasedOnWeightRefusesAnEmptyListAndFactorsThatGiveNoWeight) {
    try {
        Randomizer::BasedOnWeight(std::vector<int>{}, 0.2f);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "List can't be empty");
    }
    // NaN is tried beside zero because comparisons such as factor <= 0 are false for it, so a
    // check of that form would let it through.
    for (float factor : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        try {
            Randomizer::BasedOnWeight(std::vector<int>{1, 2, 3}, factor);
            ADD_FAILURE() << "no error for factor " << factor;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Can't find element from the list");
        }
    }
    // A single element is the result for small and large positive factors alike.
    for (float factor : {0.2f, 5.0f, 1e-6f}) EXPECT_EQ(Randomizer::BasedOnWeight(std::vector<int>{7}, factor), 7);
    EXPECT_TRUE(source_->calls.empty()) << "the shared stream must not be drawn from";
}

// Weights fall as 1, 1/2, 1/3. They add up to 11/6, which gives shares of 6/11, 3/11 and 2/11, or
// about 60000, 30000 and 20000 hits in 110000 draws. The tolerance of 0.01 is more than six
// standard deviations of such a share, so ordinary scatter does not fail the test.
TEST_F(RandomizerTest, BasedOnWeightFavoursEarlierElementsHarmonically) {
    Random::Seed(7);
    const std::vector<char> loot{'a', 'b', 'c'};
    std::array<int, 3> hits{};
    constexpr int kDraws = 110000;
    for (int i = 0; i < kDraws; ++i) ++hits[static_cast<std::size_t>(Randomizer::BasedOnWeight(loot, 0.2f) - 'a')];
    const std::array<double, 3> expected{6.0 / 11.0, 3.0 / 11.0, 2.0 / 11.0};
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(static_cast<double>(hits[k]) / kDraws, expected[k], 0.01) << "element " << k;
}

// Each digit is a separate draw from [0, 10), most significant first. Leading zeros add nothing to
// the value, so 0, 4, 2, 7 reads as 427 although four digits were drawn. The ten-digit case
// 2147483647 is the largest 32-bit int and must still be accepted.
TEST_F(RandomizerTest, RandomNumberCodeStringReadsTheDigitsAsOneNumber) {
    struct Case {
        std::vector<double> digits;
        int expected;
    };
    const Case cases[] = {
        {{0, 0, 7}, 7},
        {{0, 4, 2, 7}, 427},
        {{9}, 9},
        {{2, 1, 4, 7, 4, 8, 3, 6, 4, 7}, 2147483647},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 123456789},
    };
    for (const Case& c : cases) {
        source_->calls.clear();
        source_->script.assign(c.digits.begin(), c.digits.end());
        EXPECT_EQ(Randomizer::RandomNumberCodeString(static_cast<int>(c.digits.size())), c.expected);
        ExpectIntDraws(c.digits.size(), 0, 10);
    }
}

// A length of zero or less is refused before anything is drawn. Overflow shows only after drawing:
// 2147483648 is one past the largest int.
TEST_F(RandomizerTest, RandomNumberCodeStringRefusesCodesThatAreNoNumber) {
    EXPECT_THROW(Randomizer::RandomNumberCodeString(0), std::invalid_argument);
    EXPECT_THROW(Randomizer::RandomNumberCodeString(-3), std::invalid_argument);
    EXPECT_TRUE(source_->calls.empty());
    Script({2, 1, 4, 7, 4, 8, 3, 6, 4, 8});
    EXPECT_THROW(Randomizer::RandomNumberCodeString(10), std::out_of_range);
    // Ten nines, by count and value; 9999999999 does not fit in 32 bits even unsigned.
    source_->script.assign(10, 9);
    EXPECT_THROW(Randomizer::RandomNumberCodeString(10), std::out_of_range);
}

// Empty collections are treated in two ways: Choice throws, while GetRandomElement returns a null
// pointer or zero and GetRandomElementIndex returns 0. Callers of the last one must check for
// emptiness themselves, as 0 is also a real index.
TEST_F(RandomizerTest, ChoicesFromCollections) {
    const std::vector<std::string> names{"hall", "attic", "cellar"};
    Script({2});
    EXPECT_EQ(Randomizer::Choice(names), "cellar");
    ExpectIntDraws(1, 0, 3);
    EXPECT_THROW(Randomizer::Choice(std::vector<int>{}), std::out_of_range);

    source_->calls.clear();
    EXPECT_EQ(Randomizer::GetRandomElement(std::vector<const int*>{}), nullptr);
    EXPECT_EQ(Randomizer::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(Randomizer::GetRandomElementIndex(std::vector<int>{}), 0);
    EXPECT_TRUE(source_->calls.empty());
    Script({1, 2});
    EXPECT_EQ(Randomizer::GetRandomElement(names), "attic");
    EXPECT_EQ(Randomizer::GetRandomElementIndex(names), 2);
    ExpectIntDraws(2, 0, 3);
}

// The first item whose running sum is at least r wins. Weights 1, 2, 3 give sums 1, 3, 6, so r =
// 1.0 still picks 10, r = 1.5 picks 20 and r = 3.01 picks 30.
TEST_F(RandomizerTest, GetRandomItemByWeightWalksTheRunningSum) {
    const std::vector<int> items{10, 20, 30};
    auto weight = [](int item) { return static_cast<float>(item) / 10.0f; }; // 1, 2, 3
    struct Case {
        double r;
        int expected;
    };
    for (Case c : {Case{0.0, 10}, Case{1.0, 10}, Case{1.5, 20}, Case{3.0, 20}, Case{3.01, 30}, Case{6.0, 30}}) {
        source_->calls.clear();
        Script({c.r});
        EXPECT_EQ(Randomizer::GetRandomItemByWeight(items, weight), c.expected) << "r = " << c.r;
        ASSERT_EQ(source_->calls.size(), 1u);
        EXPECT_TRUE(source_->calls[0].isFloat);
        EXPECT_EQ(source_->calls[0].min, 0.0);
        EXPECT_EQ(source_->calls[0].max, 6.0);
    }
    // Past the last running sum (rounding): nothing qualifies.
    Script({6.5});
    // The fallback is a value-initialised item, here 0, and not the last item of the list.
    EXPECT_EQ(Randomizer::GetRandomItemByWeight(items, weight), 0);

    // With no weight at all the total is 0 and the used-up script answers 0, which the first
    // running sum of 0 already satisfies. The count shows that the weight function runs again
    // during the walk, so it should give the same answer for the same item each time.
    int calls = 0;
    auto zero = [&calls](int) {
        ++calls;
        return 0.0f;
    };
    EXPECT_EQ(Randomizer::GetRandomItemByWeight(items, zero), 10);
    EXPECT_EQ(calls, 4) << "three to sum, one to pick the first";
    EXPECT_EQ(Randomizer::GetRandomItemByWeight(std::vector<int>{}, weight), 0);

    const std::array<int, 2> fixed{5, 6};
    // A fixed array is passed as a span. The sums are 1 and 2, so 1.5 lands on the second item.
    Script({1.5});
    EXPECT_EQ(Randomizer::GetRandomItemByWeight(std::span<const int>(fixed), [](int) { return 1.0f; }), 6);
}

// C++ leaves the evaluation order of function arguments open, so the helpers need an explicit
// order for the two draws. In the two-vector form each vector is the range of one axis: x from 1
// to 2, y from 3 to 4.
TEST_F(RandomizerTest, PositionsDrawXFirstFromTheirRanges) {
    Script({-1.5, 2.0});
    EXPECT_EQ(Randomizer::RandomPos(2.0f), glm::vec2(-1.5f, 2.0f));
    Script({1.25, 3.5});
    EXPECT_EQ(Randomizer::RandomPos(glm::vec2(1, 2), glm::vec2(3, 4)), glm::vec2(1.25f, 3.5f));
    const auto& calls = source_->calls;
    ASSERT_EQ(calls.size(), 4u);
    const std::pair<double, double> expected[] = {{-2, 2}, {-2, 2}, {1, 2}, {3, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(calls[i].isFloat);
        EXPECT_EQ(calls[i].min, expected[i].first);
        EXPECT_EQ(calls[i].max, expected[i].second);
    }
}

// The upper bound is exclusive, so RandomOffset(1) can only be zero and RandomOffset(3) yields 0,
// 1 and 2. Over 400 rounds, missing one of these values or one of the four corners is practically
// impossible, and the fixed seed makes the run repeatable.
TEST_F(RandomizerTest, OffsetsStayInsideTheirRangesAndSquareOffsetHitsOnlyCorners) {
    Random::Seed(3);
    std::set<float> seen;
    std::set<std::pair<float, float>> corners;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(Randomizer::RandomOffset(1), glm::vec2(0, 0));
        glm::vec2 three = Randomizer::RandomOffset(3);
        seen.insert(three.x);
        seen.insert(three.y);
        glm::vec2 ranged = Randomizer::RandomOffset(-2, 2);
        EXPECT_TRUE(ranged.x >= -2 && ranged.x < 2 && ranged.y >= -2 && ranged.y < 2);
        glm::vec2 corner = Randomizer::SquareOffset(2.0f);
        corners.insert({corner.x, corner.y});
    }
    EXPECT_EQ(seen, (std::set<float>{0, 1, 2}));
    EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{-2, -2}, {-2, 2}, {2, -2}, {2, 2}}));
}

// Division by ten that cuts towards zero: 999 gives 99, -5 gives 0 and -999 gives -99. Values
// above 1000 are not capped.
TEST(Addons, ToPercentsTruncatesTheShareOfAThousand) {
    const std::pair<int, int> cases[] = {{999, 99}, {1000, 100}, {-5, 0}, {-999, -99}, {0, 0}, {9, 0}, {10, 1}, {1500, 150}};
    for (auto [value, percent] : cases) EXPECT_EQ(Addons::ToPercents(value), percent) << value;
}

} // namespace
} // namespace quillmere::testing
