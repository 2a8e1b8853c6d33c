/*
 * Tests the application settings and address opening, the frame time statistics and the light
 * cone's falloff, without a window. The first group goes through static state in Application and
 * Log, so its fixture swaps in a recording opener and captures the log, and undoes both
 * afterwards. The other two groups feed made-up numbers to FrameStats and LightMap and compare the
 * results with values worked out by hand.
 */
#include "platform/Log.h"
#include "platform/render/Application.h"
#include "platform/render/FrameStats.h"
#include "platform/render/LightMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere::testing {
namespace {

using platform::Application;

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        // The opener holds a pointer to this fixture, so the destructor must replace it before
        // opened_ is gone.
        Application::SetUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    ~ApplicationTest() override {
        Application::SetUrlOpener({});
        platform::Log::StopCapture();
    }
    std::vector<std::string> opened_;
};

TEST_F(ApplicationTest, OpensOnlyWebAddresses) {
    // Covers other schemes, web schemes without a host (a port alone is not enough), and addresses
    // containing a space or a line break.
    for (const std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript://x", "ftp://host/x",
                                  "http://", "https:///path", "https://a b.com", "http://x.org/\n", "mailto:a@b",
                                  "", "steam://run/1", "https://:80/"}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    }
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(platform::Log::Contains("Refused to open \"file:///etc/passwd\""));

    // The scheme may be in capitals, and a user name, port, query and fragment are accepted.
    for (const std::string good : {"https://example.com", "HTTP://example.com/a?b=c#d", "https://user@host:8080/x"}) {
        EXPECT_TRUE(Application::OpenURL(good)) << good;
    }
    EXPECT_EQ(opened_.size(), 3u);
}

TEST_F(ApplicationTest, HeadlessScreenAndPacing) {
    EXPECT_EQ(Application::screenWidth(), 1280);
    EXPECT_EQ(Application::refreshRate(), 60);
    EXPECT_EQ(Application::version(), QUILLMERE_VERSION);
    Application::SetMobileOverride(true);
    EXPECT_TRUE(Application::isMobile());
    Application::SetMobileOverride(false);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Zero is stored as -1, so a reader of the setting sees a single value for it.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetVSyncCount(0);
    EXPECT_EQ(Application::vSyncCount(), 0);
    // The setting is static and would carry over into later tests in the same process.
    Application::SetVSyncCount(1);
}

TEST(FrameStatsTest, ALongRunKeepsABoundedNumberOfTimes) {
    platform::FrameStats stats;
    const std::size_t frames = 3 * platform::FrameStats::kMaxSamples + 5;
    for (std::size_t i = 0; i < frames; ++i) {
        // With N = kMaxSamples, the last N of the 3N + 5 frames start at index 2N + 5, well past
        // the halfway point. The kept times are therefore all 0.002, while keeping the oldest
        // would give a median of 1.0.
        stats.AddLogic(i < frames / 2 ? 1.0 : 0.002); // the recent frames are the fast ones
        stats.AddDraw(0.004);
    }
    // N logic times and N drawing times; the frame count below still includes the dropped ones.
    EXPECT_EQ(stats.keptSamples(), 2 * platform::FrameStats::kMaxSamples);
    EXPECT_EQ(stats.logic().frames, frames);
    EXPECT_DOUBLE_EQ(stats.logic().median, 0.002);
    EXPECT_DOUBLE_EQ(stats.draw().p99, 0.004);
}

TEST(FrameStatsTest, MedianAndNearestRankPercentile) {
    std::vector<double> samples;
    for (int i = 1; i <= 200; ++i) samples.push_back(i * 1e-3);
    const auto f = platform::FrameStats::Summarise(samples);
    EXPECT_EQ(f.frames, 200u);
    // With an even count the median is the mean of the 100th and 101st times, 100 and 101 ms. The
    // 99th percentile takes rank 0.99 * 200 = 198 with no interpolation.
    EXPECT_DOUBLE_EQ(f.median, 100.5e-3);
    EXPECT_DOUBLE_EQ(f.p99, 198e-3);
    EXPECT_EQ(platform::FrameStats::Summarise({}).frames, 0u);
    EXPECT_DOUBLE_EQ(platform::FrameStats::Summarise({7.0}).p99, 7.0);
    EXPECT_GT(platform::FrameStats::PeakMemoryKb(), 0);
    platform::FrameStats stats;
    stats.AddLogic(0.002);
    stats.AddDraw(0.004);
    // Times go in as seconds and are printed as milliseconds.
    EXPECT_NE(stats.Summary().find("drawing median 4.000 ms"), std::string::npos) << stats.Summary();
}

TEST(LightFalloffTest, ConeShape) {
    using platform::LightMap;
    struct Case {
        // Position relative to the light, in fractions of its range, with the cone pointing along
        // +y.
        glm::vec2 at;
        float expected;
    };
    // Inner radius 0.5 of the range, cone 30 degrees fully lit inside 60.
    for (const Case c : {Case{{0.0f, 0.3f}, 1.0f}, Case{{0.0f, 1.01f}, 0.0f}, Case{{0.0f, -0.3f}, 0.0f},
                         Case{{0.3f, 0.0f}, 0.0f}, Case{{0.3f * 0.2588f, 0.3f * 0.9659f}, 1.0f}}) {
        EXPECT_NEAR(LightMap::Falloff(c.at, 0.5f, 30.0f, 60.0f), c.expected, 1e-3f) << c.at.x << "," << c.at.y;
    }
    // Halfway between the half angles of 15 and 30 degrees, so the light must be partly faded; the
    // loose limits leave the shape of the fade open.
    const float edge = LightMap::Falloff({0.3f * 0.3827f, 0.3f * 0.9239f}, 0.5f, 30.0f, 60.0f); // 22.5 degrees off
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
    EXPECT_NEAR(LightMap::Falloff({0.3f, 0.0f}, 0.5f, 360.0f, 360.0f), 1.0f, 1e-3f) << "a point light";
    EXPECT_LT(LightMap::Falloff({0.0f, 0.75f}, 0.5f, 30.0f, 60.0f), 1.0f);
}

} // namespace
} // namespace quillmere::testing
