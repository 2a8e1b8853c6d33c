/*
 * Drives chests through OpenChest() and checks what they take, give and leave behind. The fixture
 * makes three items and an inventory; MakeChest() builds a chest that wants the key or, when code
 * locked, one that works through the Lock from MakeLock(). Key chests are judged by the item
 * counts before and after opening. The code chest needs about a second of frames to register with
 * the lock before its panel can be used. The last two tests cover chests that also summon the host
 * or open a portal.
 */
#include "FurnitureFixture.h"

#include "entities/Entities.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Accelelator.h"
#include "world/AdditionalDataManager.h"
#include "world/Chest.h"
#include "world/Lock.h"
#include "world/LockInput.h"

namespace quillmere::testing {
namespace {

using platform::Log;

class ChestTest : public FurnitureTest {
protected:
    ChestTest() {
        key_ = MakeItem("key");
        coin_ = MakeItem("coin");
        candy_ = MakeItem("candies");
        MakeInventory();
    }

    // A template so that the portal chest, Accelelator, can be built with the same key and
    // content. A code-locked chest gets no key.
    template <class T = Chest>
    T& MakeChest(bool codeLocked = false) {
        platform::GameObject& object = Create("Chest");
        // Inactive while the fields are set, so that the chest's start-up sees its final lock
        // type, key and content.
        object.SetActive(false);
        T& chest = object.AddComponent<T>();
        chest.isCodeLocked = codeLocked;
        if (!codeLocked) chest.key = RefTo(key_, "key");
        chest.content = {RefTo(coin_, "coin"), RefTo(candy_, "candies")};
        object.SetActive(true);
        return chest;
    }

    /// The run values, the lock with its panel and three wheels.
    Lock& MakeLock(int red, int green, int blue) {
        auto& data = Create("RunData").AddComponent<AdditionalDataManager>();
        // The lock's code is read from these values in the order red, green, blue: 0, 4 and 2 give
        // 42.
        data.SetList({{"Red", red, AdditionalDataStartType::Defalut},
                      {"Green", green, AdditionalDataStartType::Defalut},
                      {"Blue", blue, AdditionalDataStartType::Defalut}});
        platform::GameObject& lockObject = Create("Lock");
        lockObject.SetActive(false);
        Lock& lock = lockObject.AddComponent<Lock>();
        panel_ = &Create("Panel", &lockObject);
        lock.panel.Set(panel_);
        for (int i = 0; i < 3; ++i) {
            platform::GameObject& wheel = Create("Wheel" + std::to_string(i), panel_);
            wheels_[i] = &wheel.AddComponent<LockInput>();
            // The order of the list is the order of the digits, with wheel 0 first.
            lock.lockInputs.emplace_back(wheels_[i]);
        }
        // The panel starts hidden, so the first OpenChest() on a registered chest shows it.
        panel_->SetActive(false);
        lockObject.SetActive(true);
        return lock;
    }

    // Steps the wheel directly, without a button. MakeLock() must have run, since it fills
    // wheels_.
    void Dial(int wheel, int times) {
        for (int i = 0; i < times; ++i) wheels_[wheel]->Next();
    }

    const Item* key_ = nullptr;
    const Item* coin_ = nullptr;
    const Item* candy_ = nullptr;
    // Null until MakeLock() sets it, like the wheels below.
    platform::GameObject* panel_ = nullptr;
    LockInput* wheels_[3] = {};
};

TEST_F(ChestTest, AKeyChestUsesOneKeyAndGivesItsContentOnce) {
    Chest& chest = MakeChest();
    chest.OpenChest();
    EXPECT_FALSE(chest.Opened) << "no key, nothing happens";
    EXPECT_EQ(Held(coin_), 0);

    // Two keys, so that the one left over shows that opening costs exactly one.
    Give(key_, 2);
    chest.OpenChest();
    EXPECT_TRUE(chest.Opened);
    EXPECT_EQ(Held(key_), 1);
    EXPECT_EQ(Held(coin_), 1);
    EXPECT_EQ(Held(candy_), 1);

    // Both ways to the content are tried again, as ReleaseAllItems() can also be called directly.
    chest.OpenChest();
    chest.ReleaseAllItems();
    EXPECT_EQ(Held(key_), 1) << "an opened chest takes no more keys";
    EXPECT_EQ(Held(coin_), 1) << "and gives nothing twice";
    Frames(1);
    EXPECT_FALSE(chest.gameObject().destroyed()) << "without destroyAfterOpened the chest stays";
}

TEST_F(ChestTest, AChestMeantToGoIsRemovedAfterGivingItsContent) {
    Chest& chest = MakeChest();
    chest.destroyAfterOpened = true;
    Give(key_);
    chest.OpenChest();
    EXPECT_EQ(Held(coin_), 1);
    // No frame has run since OpenChest(), so the object is marked destroyed at once but can still
    // be asked about it.
    EXPECT_TRUE(chest.gameObject().destroyed());
}

TEST_F(ChestTest, AKeyChestWithoutAKeyItemOpensForNobody) {
    Chest& chest = MakeChest();
    // Takes away the key MakeChest() set. Such a chest must warn and stay shut rather than open
    // for free.
    chest.key = {};
    chest.OpenChest();
    EXPECT_FALSE(chest.Opened);
    EXPECT_TRUE(Log::Contains("has no key item", platform::LogLevel::Warning));
}

TEST_F(ChestTest, ACodeLockedChestTogglesThePanelUntilTheRightCodeOpensIt) {
    Lock& lock = MakeLock(0, 4, 2);
    Chest& chest = MakeChest(true);
    Frames(40); // 0.8 s: not registered yet
    EXPECT_FALSE(lock.currentChest);
    // 52 frames of 0.02 s make 1.04 s, so registration falls between 0.8 s and that moment.
    Frames(12);
    ASSERT_EQ(lock.currentChest.get(), &chest);
    // The code is a plain number, so the leading zero of 0, 4, 2 disappears.
    EXPECT_EQ(lock.code, 42);

    chest.OpenChest();
    EXPECT_TRUE(panel_->activeSelf());
    chest.OpenChest();
    EXPECT_FALSE(panel_->activeSelf());
    // The third call leaves the panel open for dialling.
    chest.OpenChest();
    ASSERT_TRUE(panel_->activeSelf());

    // The wheels start at 0 and now show 0, 4, 1, which is 41 and not yet the code.
    Dial(1, 4);
    Dial(2, 1);
    EXPECT_FALSE(chest.Opened);
    Dial(2, 1); // 0, 4, 2: the lock checks at every step
    EXPECT_TRUE(chest.Opened);
    EXPECT_TRUE(Log::Contains("Chest opened", platform::LogLevel::Info));
    EXPECT_FALSE(panel_->activeSelf()) << "the right code hides the panel";
    EXPECT_EQ(Held(coin_), 1);
    EXPECT_EQ(Held(candy_), 1);

    // While the chest was locked this call would have shown the panel again.
    chest.OpenChest();
    EXPECT_FALSE(panel_->activeSelf()) << "an opened code chest does nothing";
}

TEST_F(ChestTest, TheHostChestUsesTheKeySummonsTheHostAndStillGivesItsContent) {
    Level level = GridLevel(2, 1);
    Build(&level);
    platform::TemplateRef hostTemplate = MakeEmptyTemplate("entities/Host", "HostBoss");
    platform::GameObject& director = Create("Director");
    // The director is activated once it knows the host template, and gets a frame to start before
    // the chest needs it.
    director.SetActive(false);
    director.AddComponent<Entities>().hostProb = hostTemplate;
    director.SetActive(true);
    Frames(1);

    Chest& chest = MakeChest();
    chest.spawnHost = true;
    Give(key_);
    chest.OpenChest();
    EXPECT_EQ(Held(key_), 0);
    EXPECT_EQ(Held(coin_), 1);
    EXPECT_TRUE(chest.Opened);
    // The chest goes although the test never sets destroyAfterOpened: summoning the host is
    // enough.
    EXPECT_TRUE(chest.gameObject().destroyed());
    // The chest calls the director's Host(), which puts the boss in the scene.
    EXPECT_NE(engine_.activeScene().FindRoot("HostBoss"), nullptr) << "the chest calls the director's Host()";
}

TEST_F(ChestTest, ThePortalChestOpensAPortalInTheStartRoomOrForTheTutorialInTheLastRoom) {
    Level level = GridLevel(3, 3);
    Build(&level);
    platform::TemplateRef portal = MakeEmptyTemplate("escapes/BackyardPortal", "BackyardPortal");
    const auto full = MakeSprite("sprites/portal_chest_full");
    // Both rounds share one building. Each makes its own chest and hands out a new key, since
    // opening spends it.
    for (bool tutorial : {false, true}) {
        auto& accelelator = MakeChest<Accelelator>();
        accelelator.portalPrefab = portal;
        accelelator.tutorial = tutorial;
        accelelator.full = full;
        auto& renderer = accelelator.gameObject().AddComponent<platform::SpriteRenderer>();
        accelelator.spriteRenderer.Set(&renderer);
        Give(key_);
        accelelator.OpenChest();
        // In the 3 by 3 grid, rooms are numbered 0 to 8: 4 is the middle one, where the run
        // starts, and 8 the last. As the rooms differ, the first portal can't pass for the second.
        Room& room = RoomAt(tutorial ? 8 : 4);
        EXPECT_NE(room.gameObject().FindChild("BackyardPortal"), nullptr) << "tutorial " << tutorial;
        EXPECT_EQ(renderer.currentSprite(), full.get());
    }
}

} // namespace
} // namespace quillmere::testing
