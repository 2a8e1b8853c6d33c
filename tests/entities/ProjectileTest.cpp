// The shipped projectiles that the mirror returns: the rune, the Host's
// projectile and the practice projectile.
#include "ProjectileFixture.h"

#include "entities/Host.h"
#include "entities/HostBullet.h"
#include "entities/Rune.h"
#include "entities/TestingAreaBullet.h"
#include "entities/Watcher.h"

namespace quillmere::testing {
namespace {

struct Kind {
    const char* templateName;
    const char* returnedTag;
    bool harmful;         ///< a hit on the lowered mirror costs its insane and knocks
    DeathType cause;      ///< recorded by that hit
};

const Kind kKinds[] = {
    {"entities/Rune", "Watcher", true, DeathType::Watcher},
    {"entities/HostBullet", "Host", true, DeathType::Host},
    {"entities/PracticeBullet", "Spawner", false, DeathType::Darkness},
};

class ProjectileKinds : public ProjectileTest, public ::testing::WithParamInterface<Kind> {};

// Down mirror: the shot lands, costs what its kind costs and ends; a rune
// and a Host projectile also knock the player back.
TEST_P(ProjectileKinds, AHitOnThePlayerCostsItsKindAndEnds) {
    const Kind kind = GetParam();
    platform::GameObject& shooter = Create("Shooter");
    shooter.transform().SetPosition(glm::vec2(4.0f, 0.0f));
    MirrorProjectile& projectile = Fire(kind.templateName, shooter);
    auto shot = projectile.gameObject().handle();
    const int cost = kind.harmful ? projectile.insane : 0;
    ASSERT_TRUE(!kind.harmful || (cost > 0 && projectile.knock)) << "the shipped rune and Host projectile hurt and knock";
    Frames(1);
    auto* body = shot->GetComponent<platform::Rigidbody2D>();
    const float force = projectile.force;
    EXPECT_NEAR(body->velocity().x, -force, 1e-4f) << "straight at the player";
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-4f);
    Seconds(4.0f / force + 0.3f);
    EXPECT_FALSE(Alive(shot));
    EXPECT_EQ(player->insane, cost);
    EXPECT_EQ(player->deathTo, kind.cause);
    const bool knocked = player->transform().position().x < -0.05f;
    EXPECT_EQ(knocked, kind.harmful) << "pushed away from the shot";
}

// Raised mirror: the shot turns back at twice its speed toward its spawner,
// costs nothing, then ignores the player and reacts to its returned tag only.
TEST_P(ProjectileKinds, TheRaisedMirrorSendsItBackAtTwiceItsSpeed) {
    const Kind kind = GetParam();
    platform::GameObject& shooter = Create("Shooter");
    shooter.transform().SetPosition(glm::vec2(0.0f, 4.0f));
    MirrorProjectile& projectile = Fire(kind.templateName, shooter);
    auto shot = projectile.gameObject().handle();
    const float force = projectile.force;
    player->mirrorActive = true;
    Seconds(4.0f / force);
    ASSERT_TRUE(Alive(shot));
    EXPECT_EQ(projectile.compareTag, kind.returnedTag);
    EXPECT_FLOAT_EQ(projectile.force, 2.0f * force);
    EXPECT_NEAR(projectile.rb->velocity().y, 2.0f * force, 1e-3f) << "back up to the shooter";
    EXPECT_EQ(player->insane, 0);
    // Back through the player with the mirror down: nothing.
    player->mirrorActive = false;
    player->transform().SetPosition(glm::vec2(0.0f, 1.5f));
    Seconds(0.5f);
    EXPECT_TRUE(Alive(shot));
    EXPECT_EQ(player->insane, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ProjectileKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.templateName).substr(9); });

// A shot that misses vanishes timeToDestroy after it was fired, returned or not.
TEST_F(ProjectileTest, AMissVanishesOnTimeReturnedOrNot) {
    platform::GameObject& shooter = Create("Shooter");
    shooter.transform().SetPosition(glm::vec2(3.0f, 0.0f));
    for (bool returned : {false, true}) {
        player->transform().SetPosition(glm::vec2(0.0f, 0.0f));
        player->mirrorActive = returned;
        MirrorProjectile& projectile = Fire("entities/Rune", shooter);
        auto shot = projectile.gameObject().handle();
        const float lifetime = projectile.timeToDestroy;
        Frames(1);
        if (!returned) player->transform().SetPosition(glm::vec2(0.0f, 20.0f)); // it flies where the player was
        Seconds(lifetime - 0.1f);
        ASSERT_TRUE(Alive(shot)) << returned;
        EXPECT_EQ(projectile.returned(), returned);
        Seconds(0.2f);
        EXPECT_FALSE(Alive(shot)) << returned;
    }
    EXPECT_EQ(player->insane, 0);
}

// Returned runes harm the live Watcher only; with no Watcher alive (a
// spawner's rune touching something tagged "Watcher") a rune simply ends.
TEST_F(ProjectileTest, AReturnedRuneDamagesTheLiveWatcherOnly) {
    platform::GameObject& watcherObject = Target("Watcher", "Watcher", {5.0f, 0.0f});
    Watcher& watcher = watcherObject.AddComponent<Watcher>();
    Frames(1);
    ASSERT_EQ(Watcher::Current(), &watcher);
    player->mirrorActive = true;
    auto rune = Fire("entities/Rune", watcherObject).gameObject().handle();
    Seconds(3.0f);
    EXPECT_FALSE(Alive(rune));
    EXPECT_EQ(watcher.currentHp, watcher.startHp - watcher.damageTaken);
    EXPECT_EQ(player->insane, 0);

    engine_.Destroy(watcherObject);
    Frames(1);
    ASSERT_EQ(Watcher::Current(), nullptr);
    platform::GameObject& idol = Target("Idol", "Watcher", {5.0f, 0.0f});
    auto stray = Fire("entities/Rune", idol).gameObject().handle();
    Seconds(3.0f);
    EXPECT_FALSE(Alive(stray)) << "it ends on the object tagged Watcher, without effect";
    EXPECT_EQ(player->insane, 0);
}

// After the Host is gone, a returned Host projectile that touches something
// tagged "Host" ends without effect.
TEST_F(ProjectileTest, AReturnedHostProjectileAfterTheHostEndsWithoutEffect) {
    ASSERT_EQ(Host::Instance(), nullptr);
    platform::GameObject& remains = Target("Remains", "Host", {4.0f, 0.0f});
    player->mirrorActive = true;
    auto shot = Fire("entities/HostBullet", remains).gameObject().handle();
    auto target = remains.handle();
    Seconds(4.0f);
    EXPECT_FALSE(Alive(shot));
    EXPECT_TRUE(Alive(target));
}

// A returned practice shot that touches any object tagged "Spawner" destroys
// the spawner that fired it, not the one it touched.
TEST_F(ProjectileTest, AReturnedPracticeShotEndsItsOwnSpawner) {
    platform::GameObject& launcher = Create("Launcher");
    launcher.transform().SetPosition(glm::vec2(6.0f, 0.0f));
    platform::GameObject& own = Target("Own", "Spawner", {-7.0f, 0.0f});
    platform::GameObject& between = Target("Between", "Spawner", {-3.5f, 0.0f});
    player->mirrorActive = true;
    MirrorProjectile& shot = Fire("entities/PracticeBullet", launcher);
    shot.SetSpawner(own.transform()); // "own" fired it; it comes in from the right
    auto handle = shot.gameObject().handle();
    auto ownHandle = own.handle();
    auto betweenHandle = between.handle();
    Seconds(5.0f);
    EXPECT_FALSE(Alive(handle)) << "it ended on the first Spawner it touched on the way back";
    EXPECT_FALSE(Alive(ownHandle));
    EXPECT_TRUE(Alive(betweenHandle));
    EXPECT_EQ(player->insane, 0);
}

} // namespace
} // namespace quillmere::testing
