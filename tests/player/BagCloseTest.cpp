// The bag closes from inside itself (its Close button, for phones where the
// open bag covers the Bag button), and while it is open the mirror stays
// down whatever presses it.
#include "../entities/MonsterRunFixture.h"

#include "player/BagClose.h"
#include "shell/PanelManager.h"
#include "shell/Settings.h"

namespace quillmere::testing {
namespace {

class BagCloseTest : public MonsterRunTest {
protected:
    bool BagOpen() { return PanelManager::Instance()->PanelActive(0); }
};

TEST_F(BagCloseTest, TheBagsCloseButtonClosesItAndResumesTheRun) {
    Start("manor", 1);
    run().Tap("tab");
    ASSERT_TRUE(BagOpen());
    EXPECT_TRUE(Settings::Pause);
    // The Mirror (Space here; the on-screen button feeds the same action)
    // does nothing under the open bag.
    run().Tap("space");
    EXPECT_FALSE(player().mirrorActive);
    EXPECT_TRUE(player().canMirror);

    platform::GameObject* close = run().Find("InventoryPanel/Panel/Close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->activeInHierarchy());
    run().Click(*close);
    EXPECT_FALSE(BagOpen());
    EXPECT_FALSE(Settings::Pause);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    // Play goes on: the mirror answers again.
    run().Tap("space");
    EXPECT_TRUE(player().mirrorActive || !player().canMirror);
    // Close on a closed bag opens nothing.
    run().Find("InventoryPanel")->GetComponent<BagClose>()->Close();
    EXPECT_FALSE(BagOpen());
}

} // namespace
} // namespace quillmere::testing
