// The Host on the shipped content: the manor's run scene, the Host's own
// template, its projectile and its cross.
#include "HostFixture.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera2D.h"
#include "player/Pickup.h"

#include <cmath>

namespace quillmere::testing {
namespace {

TEST_F(HostTest, ItArrivesSealsTheRoomTakesTheCameraAndPlaysTrackSeven) {
    RunPilot& run = Start();
    ASSERT_TRUE(DoorsOpen());
    const glm::vec2 before = run.PlayerAt();
    Host& host = Summon();
    EXPECT_TRUE(host.gameObject().CompareTag("Host"));
    EXPECT_EQ(glm::vec2(host.transform().position()), glm::vec2(run.CurrentRoom().transform().position()))
        << "at the room's own origin";
    EXPECT_TRUE(Entities::Instance()->hunting);
    EXPECT_FALSE(run.map().CanManipulateDoors);
    EXPECT_FALSE(DoorsOpen());
    run.map().EnableDoors(true);
    EXPECT_FALSE(DoorsOpen()) << "nothing else may open them";
    EXPECT_EQ(Track(), "boss");
    platform::Camera2D* camera = nullptr;
    for (const auto& root : run.engine().activeScene().roots()) {
        if (!camera) camera = root->GetComponentInChildren<platform::Camera2D>();
    }
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->lookAt.get(), host.lookPoint.get());
    Seconds(0.3f);
    const glm::vec2 after = run.PlayerAt();
    EXPECT_LT(after.x, before.x + 0.0f - 0.5f) << "knocked away from the Host (to the left)";
    EXPECT_FALSE(run.player().runEnded());
}

struct Toughness {
    bool hard;
    int hp;    ///< configured health (0: the template's own)
    int hits;  ///< returned projectiles that kill
};

class HostToughness : public HostTest, public ::testing::WithParamInterface<Toughness> {};

// Health / bulletDamage rounded up; hard mode first raises the health by half.
TEST_P(HostToughness, ReturnedProjectilesToKill) {
    const Toughness t = GetParam();
    Start(t.hard);
    ASSERT_EQ(Entities::Instance()->isHardmode(), t.hard);
    Host& host = Summon([&](Host& h) {
        if (t.hp) h.currentHp = t.hp;
    });
    int hits = 0;
    while (host.deathsStarted() == 0 && hits < 100) {
        host.DamageHost();
        ++hits;
    }
    EXPECT_EQ(hits, t.hits);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HostToughness,
                         ::testing::Values(Toughness{false, 10, 4}, Toughness{true, 10, 5},  // 10 -> 15
                                           Toughness{false, 0, 4}, Toughness{true, 0, 6}),   // 12, 18
                         [](const auto& info) {
                             return std::string(info.param.hard ? "Hard" : "Normal") +
                                    (info.param.hp ? std::to_string(info.param.hp) : std::string("Template"));
                         });

// A touch costs 1000 (any run's end); a sweep of the cross costs 330 and knocks.
TEST_F(HostTest, ATouchCosts1000AndACrossSweep330) {
    RunPilot& run = Start();
    Host& host = Summon();
    run.player().maxInsane = 100000; // to count past the usual death
    Seconds(0.6f); // the arrival's knock is over
    const platform::Prototype* cross = host.cross.get();
    ASSERT_NE(cross, nullptr);
    platform::GameObject& sweep = run.engine().Instantiate(*cross, nullptr, host.transform().position());
    Place({3.0f, 0.0f}); // on the cross's right arm
    run.Wait(3);
    EXPECT_EQ(run.player().insane, 330);
    EXPECT_EQ(run.player().deathTo, DeathType::Host);
    run.engine().Destroy(sweep);
    Seconds(1.0f);
    Place({0.0f, 1.0f}); // into the Host itself
    run.Wait(3);
    EXPECT_EQ(run.player().insane, 330 + 1000);
}

// Basic, Ghosts, Cross, Basic... one every attackDelays; an attack whose
// start finds the last one still running is skipped, and the cycle moves on.
TEST_F(HostTest, TheCycleAndTheSkippedAttack) {
    RunPilot& run = Start();
    Host& host = Summon([](Host& h) { h.attackDelays = 3.0f; }); // a volley lasts 5.3 s
    run.player().maxInsane = 100000;
    Place({-6.0f, 3.8f}); // a corner, out of the cross's reach
    Seconds(3.1f + 0.8f + 0.1f);
    EXPECT_EQ(host.currentAttack, 1) << "Basic started";
    EXPECT_EQ(Count<HostBullet>(), 1);
    EXPECT_FALSE(host.canAttack);
    Seconds(3.0f); // the Ghosts attack comes while the volley still runs: skipped
    EXPECT_EQ(host.currentAttack, 2);
    EXPECT_NE(run.player().speakText->text, "RUUUNN!!!");
    Seconds(3.0f); // the volley ended at 8.3 s; the Cross at 9 s runs
    EXPECT_EQ(host.currentAttack, 0);
    EXPECT_EQ(Count<HostCross>(), 1);
    EXPECT_TRUE(host.canAttack);

    // The next round with the cycle's own pace: Basic, then Ghosts runs.
    host.attackDelays = 6.0f;
    host.timer = 0.0f;
    Seconds(6.1f + 5.3f);
    EXPECT_EQ(host.currentAttack, 1);
    Seconds(0.8f + 1.0f);
    EXPECT_EQ(host.currentAttack, 2);
    EXPECT_EQ(run.player().speakText->text, "RUUUNN!!!");
}

// The ghosts the Host calls in cannot open the room: its doors stay sealed
// until the Host dies.
TEST_F(HostTest, AHostGhostWaveCannotOpenTheSealedDoors) {
    RunPilot& run = Start();
    Host& host = Summon([](Host& h) {
        h.currentAttack = static_cast<int>(Host::AttackType::Ghosts);
        h.timer = h.attackDelays; // the Ghosts attack starts next frame
    });
    run.player().maxInsane = 100000;
    Place({-6.0f, 3.8f});
    Entities& director = *Entities::Instance();
    const float wave = director.ghostsDelay * static_cast<float>(director.ghostsReplays);
    Seconds(0.9f);
    EXPECT_EQ(run.player().speakText->text, "RUUUNN!!!");
    Seconds(wave + 1.0f); // the wave is over, every ghost has leapt
    EXPECT_FALSE(DoorsOpen());
    host.currentHp = 0;
    host.DieHost();
    EXPECT_TRUE(DoorsOpen());
}

// The death: doors open, the level's music, "hate", the drops in a column
// once (a second hit on the dying Host runs the first step again only), and
// the director off for the rest of the run.
TEST_F(HostTest, TheDeathDropsOnceGrantsHateAndSwitchesTheDirectorOff) {
    RunPilot& run = Start();
    Host& host = Summon([](Host& h) { h.currentHp = 3; });
    const glm::vec3 at = host.transform().position();
    const std::size_t drops = host.drop.size();
    ASSERT_GE(drops, 3u);
    auto hostObject = host.gameObject().handle();
    host.DamageHost(); // 0: dying
    EXPECT_FALSE(host.canAttack);
    EXPECT_TRUE(DoorsOpen());
    EXPECT_TRUE(run.map().CanManipulateDoors);
    EXPECT_EQ(Track(), "ambient_house");
    auto* animator = host.animator.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("die"));
    Seconds(1.0f);
    host.DamageHost(); // a returned projectile on the dying Host
    EXPECT_EQ(host.deathsStarted(), 2);
    host.DamageHost(); // and another one in the same frame
    Seconds(2.5f);
    EXPECT_EQ(hostObject.get(), nullptr);
    EXPECT_EQ(Host::Instance(), nullptr);
    int column = 0;
    for (const auto& root : run.engine().activeScene().roots()) {
        if (root->destroyed() || !root->GetComponent<Pickup>()) continue;
        const glm::vec3 p = root->transform().position();
        if (std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y - std::round(p.y - at.y)) < 1e-3f) ++column;
    }
    EXPECT_EQ(column, static_cast<int>(drops)) << "one column, one unit apart, once";
    EXPECT_FALSE(Entities::Instance()->hunting);
    EXPECT_FALSE(Entities::Instance()->enabled());
    const int insane = run.player().insane;
    run.player().AddInsane(500, DeathType::Darkness);
    EXPECT_EQ(run.player().insane, insane) << "no insanity for the rest of the run";
}

// A cross still turning after the Host's death neither knocks nor hurts.
TEST_F(HostTest, ACrossTurningAfterTheDeathIsHarmless) {
    RunPilot& run = Start();
    Host& host = Summon([](Host& h) { h.currentHp = 1; });
    Seconds(0.6f);
    run.engine().Instantiate(*host.cross.get(), nullptr, host.transform().position());
    host.DamageHost();
    Seconds(2.2f);
    ASSERT_EQ(Host::Instance(), nullptr);
    ASSERT_EQ(Count<HostCross>(), 1);
    const HostCross* cross = nullptr;
    for (const auto& root : run.engine().activeScene().roots()) {
        if (!cross && !root->destroyed()) cross = root->GetComponent<HostCross>();
    }
    // On an arm, wherever the turning has brought it.
    const float turned = glm::radians(cross->transform().rotation());
    const glm::vec2 local(3.0f * std::cos(turned), 3.0f * std::sin(turned));
    const glm::vec2 spot = run.RoomPoint(local);
    Place(local);
    run.Wait(3);
    EXPECT_EQ(run.player().insane, 0);
    EXPECT_LT(glm::length(run.PlayerAt() - spot), 0.05f) << "not knocked";
}

} // namespace
} // namespace quillmere::testing

namespace quillmere::testing {
namespace {

// The cross turns speed degrees every physics step (0.1 more in hard mode),
// starts to vanish after destroyAfter seconds and is gone one second later.
class CrossPace : public HostTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CrossPace, TurnsAndVanishesOnTime) {
    const bool hard = GetParam();
    RunPilot& run = Start(hard);
    Host& host = Summon();
    platform::GameObject& object = run.engine().Instantiate(*host.cross.get(), nullptr, host.transform().position());
    auto cross = object.handle();
    HostCross& turning = *object.GetComponent<HostCross>();
    run.Frame(); // its first frame
    EXPECT_FLOAT_EQ(turning.speed, hard ? 0.75f : 0.65f);
    const float from = object.transform().rotation();
    Seconds(1.0f); // 50 physics steps
    EXPECT_NEAR(object.transform().rotation() - from, 50.0f * turning.speed, 2.0f * turning.speed);
    Seconds(turning.destroyAfter - 1.0f + 0.9f);
    ASSERT_NE(cross.get(), nullptr);
    EXPECT_TRUE(turning.animator->GetBool("destroy"));
    Seconds(0.2f);
    EXPECT_EQ(cross.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, CrossPace, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Hard" : "Normal"); });

} // namespace
} // namespace quillmere::testing
