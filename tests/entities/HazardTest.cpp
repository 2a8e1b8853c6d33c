// The hazards as shipped: the insanity pool (an Area), the rune and the
// practice spawners.
#include "ProjectileFixture.h"

#include "entities/Area.h"
#include "entities/Rune.h"
#include "entities/Spawner.h"
#include "entities/TestingAreaBullet.h"
#include "entities/Watcher.h"

namespace quillmere::testing {
namespace {

class HazardTest : public ProjectileTest {
protected:
    /// The shipped pool under the player, configured before it wakes.
    Area& Pool(const std::function<void(Area&)>& configure = {}) {
        platform::GameObject& pool = Place("entities/Miasma", {0.0f, 0.0f});
        Area* area = pool.GetComponent<Area>();
        EXPECT_NE(area, nullptr);
        if (configure) configure(*area);
        return *area;
    }
    template <class T>
    int Live() {
        int n = 0;
        for (const auto& root : engine_.activeScene().roots()) n += !root->destroyed() && root->GetComponent<T>();
        return n;
    }
};

// delay 1: about once a second while the player stays, nothing once they
// leave; the timer runs outside as well.
TEST_F(HazardTest, AnAreaWithDelayOneActsOnceASecondWhileThePlayerStays) {
    Area& area = Pool();
    ASSERT_FLOAT_EQ(area.delay, 1.0f);
    const int step = area.addonValue;
    ASSERT_GT(step, 0);
    Seconds(0.5f);
    EXPECT_TRUE(area.playerInArea);
    EXPECT_EQ(player->insane, 0) << "the first act comes up to a second after entering";
    Seconds(3.0f);
    EXPECT_EQ(player->insane, 3 * step);
    EXPECT_EQ(player->deathTo, area.deathType);
    player->transform().SetPosition(glm::vec2(0.0f, 6.0f));
    Seconds(3.0f);
    EXPECT_FALSE(area.playerInArea);
    EXPECT_EQ(player->insane, 3 * step);
}

// delay 0: every frame.
TEST_F(HazardTest, AnAreaWithDelayZeroActsEveryFrame) {
    Area& area = Pool([](Area& a) {
        a.SetDelay(0.0f);
        a.addonValue = 2;
    });
    Frames(2); // the trigger is seen at the first physics step
    ASSERT_TRUE(area.playerInArea);
    for (int i = 0; i < 10; ++i) {
        const int before = player->insane;
        Frames(1);
        EXPECT_EQ(player->insane, before + 2) << i;
    }
}

// DestroyOnMirror after IncreasePlayerInsane: the act that removes the pool
// still costs its insanity, as the mirror does not stop AddInsane.
TEST_F(HazardTest, ThePoolVanishesAtTheMirrorButItsLastActStillCosts) {
    Area& area = Pool();
    ASSERT_EQ(area.areaActions,
              (std::vector<AreaAction>{AreaAction::IncreasePlayerInsane, AreaAction::DestroyOnMirror}));
    auto pool = area.gameObject().handle();
    const int cost = area.addonValue;
    player->mirrorActive = true;
    Seconds(1.1f);
    EXPECT_EQ(player->insane, cost);
    EXPECT_EQ(pool.get(), nullptr);
}

// PlayerDeath kills at its first act where no insanity would get through:
// inside a salt circle, and with the director switched off.
class KillingArea : public HazardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KillingArea, KillsAtItsFirstAct) {
    const bool saltCircle = GetParam();
    if (saltCircle) player->IsProtected = true;
    else DisabledDirector();
    Area& area = Pool([](Area& a) { a.areaActions = {AreaAction::PlayerDeath}; });
    auto object = area.gameObject().handle();
    player->AddInsane(10, DeathType::Host);
    EXPECT_EQ(player->insane, 0) << "no insanity gets through here";
    Seconds(0.9f);
    EXPECT_FALSE(player->runEnded());
    Seconds(0.2f);
    EXPECT_TRUE(player->runEnded());
    EXPECT_EQ(object.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shelters, KillingArea, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "SaltCircle" : "DirectorOff"); });

// startDelay, then every delay; a spawner whose room the player left takes
// up its pace again when the room is back.
TEST_F(HazardTest, ASpawnerFiresAfterItsStartDelayThenAtItsPace) {
    player->transform().SetPosition(glm::vec2(0.0f, 60.0f)); // out of reach: every rune lives its time out
    platform::GameObject& idol = Place("entities/RuneSpawner", {6.0f, 0.0f});
    Spawner& spawner = *idol.GetComponent<Spawner>();
    ASSERT_GT(spawner.delay, 0.0f);
    Seconds(spawner.startDelay - 0.1f);
    EXPECT_EQ(Live<Rune>(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Live<Rune>(), 1);
    Seconds(spawner.delay);
    EXPECT_EQ(Live<Rune>(), 2);
    const Rune* rune = nullptr;
    for (const auto& root : engine_.activeScene().roots()) {
        if (!rune && !root->destroyed()) rune = root->GetComponent<Rune>();
    }
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->spawner.get(), &idol);

    idol.SetActive(false); // the player left the room
    Seconds(8.0f);
    EXPECT_EQ(Live<Rune>(), 0);
    idol.SetActive(true);
    Seconds(spawner.startDelay + 0.1f);
    EXPECT_EQ(Live<Rune>(), 1);
}

// A spawner's rune, returned, flies home and harms nothing there; on its way
// it harms only an object tagged "Watcher" (the live Watcher).
TEST_F(HazardTest, ASpawnersReturnedRuneHarmsOnlyTheWatcher) {
    platform::GameObject& idol = Place("entities/RuneSpawner", {7.0f, 0.0f});
    auto idolHandle = idol.handle();
    const float first = idol.GetComponent<Spawner>()->startDelay;
    platform::GameObject& watcherObject = Target("Watcher", "Watcher", {3.5f, 0.0f});
    Watcher& watcher = watcherObject.AddComponent<Watcher>();
    player->mirrorActive = true;
    Seconds(first + 7.0f / 4.0f + 0.1f); // fired, through the Watcher (not yet returned), met the mirror
    Seconds(1.0f);
    EXPECT_EQ(watcher.currentHp, watcher.startHp - watcher.damageTaken);
    EXPECT_EQ(player->insane, 0);
    EXPECT_TRUE(Alive(idolHandle));
}

// The practice projectile: harmless on the player; returned, it ends its spawner.
TEST_F(HazardTest, APracticeShotCostsNothingAndReturnedEndsItsSpawner) {
    platform::GameObject& idol = Place("entities/PracticeSpawner", {5.0f, 0.0f});
    ASSERT_TRUE(idol.CompareTag("Spawner"));
    auto idolHandle = idol.handle();
    Spawner& spawner = *idol.GetComponent<Spawner>();
    Seconds(spawner.startDelay + 5.0f / 2.5f + 0.2f);
    EXPECT_EQ(player->insane, 0);
    EXPECT_EQ(Live<TestingAreaBullet>(), 0) << "it ended on the player";
    player->mirrorActive = true;
    Seconds(spawner.delay + 3.0f); // the next shot, out and back at twice the speed
    EXPECT_FALSE(Alive(idolHandle));
    EXPECT_EQ(player->insane, 0);
}

} // namespace
} // namespace quillmere::testing
