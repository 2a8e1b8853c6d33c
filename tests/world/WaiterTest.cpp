/*
 * Checks that delayed actions follow scaled game time and end with the component that hosts them,
 * and that a collection's content decides whether an object is active. The tests advance the
 * engine by whole frames of 0.02 s and look at a counter or at the sequence handle.
 */
#include "platform/EngineFixture.h"

#include "world/Addons.h"
#include "world/Waiter.h"

#include <vector>

namespace quillmere::testing {
namespace {

class Host final : public platform::Component {};

class WaiterTest : public EngineTest {
protected:
    Host& host_ = Create("host").AddComponent<Host>();
};

// The 50 paused frames would add a full second if they counted. Ten more frames after the pause
// bring game time to 0.6 s, past the 0.5 s delay.
TEST_F(WaiterTest, ActionRunsOnceAfterItsGameTime) {
    int runs = 0;
    Waiter::ActionAfterTime(host_, 0.5f, [&runs] { ++runs; });
    Frames(20); // 0.4 s
    EXPECT_EQ(runs, 0);
    platform::Time::SetTimeScale(0.0f); // paused: game time stands still
    Frames(50);
    EXPECT_EQ(runs, 0);
    platform::Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(runs, 1);
    Frames(50);
    EXPECT_EQ(runs, 1);
}

// Five frames make 0.1 s, still waiting; fifteen make 0.3 s, past the 0.2 s delay.
TEST_F(WaiterTest, WithoutAnActionItWaitsAndEndsQuietly) {
    platform::SequenceHandle wait = host_.StartSequence(Waiter::ActionAfterTime(0.2f, {}));
    ASSERT_TRUE(wait);
    Frames(5);
    EXPECT_TRUE(host_.IsRunning(wait));
    Frames(10);
    EXPECT_FALSE(host_.IsRunning(wait));
    EXPECT_FALSE(platform::Log::Contains("", platform::LogLevel::Error));
}

TEST_F(WaiterTest, TheActionEndsWithItsHost) {
    int runs = 0;
    Waiter::ActionAfterTime(host_, 0.1f, [&runs] { ++runs; });
    // Deactivating drops the pending action for good: activating the object again does not resume
    // it.
    host_.gameObject().SetActive(false);
    Frames(20);
    host_.gameObject().SetActive(true);
    Frames(20);
    EXPECT_EQ(runs, 0);

    Host& doomed = Create("doomed").AddComponent<Host>();
    Waiter::ActionAfterTime(doomed, 0.1f, [&runs] { ++runs; });
    engine_.Destroy(doomed.gameObject());
    Frames(20);
    EXPECT_EQ(runs, 0);
}

TEST_F(WaiterTest, UnactiveIfEmptyShowsAnObjectOnlyWhileTheCollectionHoldsSomething) {
    platform::GameObject& button = Create("buy");
    std::vector<int> stock{1};
    Addons::UnactiveIfEmpty(button, stock);
    EXPECT_TRUE(button.activeSelf());
    stock.clear();
    Addons::UnactiveIfEmpty(button, stock);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(Addons::IsEmpty(stock));
    stock.push_back(2);
    Addons::UnactiveIfEmpty(button, stock);
    EXPECT_TRUE(button.activeSelf());
}

} // namespace
} // namespace quillmere::testing
