/*
 * Tests the Animator: how triggers, bools, floats and exit times move it between states, and how a
 * state's tweens and sprite frames reach the scene. A test hands a controller as JSON to Make,
 * which parses it, checks it for problems and attaches it to a new object; then the test sets
 * parameters, steps frames and compares the state, its time and the driven values. kCombat and
 * kSlide are controllers that several tests share. Other tests cover missing targets, unknown
 * names, which are logged and ignored, and faulty controllers.
 */
#include "../EngineFixture.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimatedSprite.h"
#include "platform/render/AssetManager.h"
#include "platform/render/SpriteRenderer.h"

#include <deque>

namespace quillmere::testing {
namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;
using platform::Json;
using platform::LogLevel;
using platform::Sprite;

/// Animators over controllers written as JSON in the test, stepped frame by
/// frame (0.02 s each).
class AnimatorTest : public EngineTest {
protected:
    // Registers three sprites by name, so the controllers can refer to them without image files.
    AnimatorTest() {
        for (int i = 0; i < 3; ++i) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = "test/walk#" + std::to_string(i);
            platform::AssetManager::Instance().AddSprite(sprite);
        }
    }

    // Reads a controller and expects it to have no problems. front() in the message is evaluated
    // only on failure, so it is not called on an empty list.
    const AnimatorController& Controller(const std::string& json) {
        platform::LoadContext ctx{"test.json", "", "animators", "", nullptr};
        AnimatorController& c = controllers_.emplace_back();
        platform::FieldCodec<AnimatorController>::Read(c, Json::parse(json), ctx);
        EXPECT_TRUE(c.Problems().empty()) << c.Problems().front();
        return c;
    }
    Animator& Make(const std::string& json, const std::string& name = "Anim") {
        GameObject& object = Create(name);
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(&Controller(json));
        return animator;
    }
    // Counts the captured error lines that hold the text. An empty text matches any line, which
    // gives the number of all errors.
    int ErrorsContaining(const std::string& text) const {
        int n = 0;
        for (const auto& line : platform::Log::Captured())
            n += line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
        return n;
    }

    // A deque, because emplace_back leaves its existing elements where they are: animators are
    // given pointers to these controllers, and a growing vector could move them.
    std::deque<AnimatorController> controllers_;
};

// No transition has "dead" as its "from", so once entered it has no way out, and a later "die"
// finds nothing to do.
const char* kCombat = R"({
    "parameters": [{"name": "hit", "kind": "trigger"}, {"name": "moving", "kind": "bool"},
                   {"name": "die", "kind": "trigger"}, {"name": "rage", "kind": "float", "default": 0.5}],
    "defaultState": "idle",
    "states": [{"name": "idle", "loop": true, "length": 1}, {"name": "walk", "loop": true, "length": 1},
               {"name": "hit", "length": 0.5}, {"name": "dead", "length": 1}, {"name": "angry", "loop": true}],
    "transitions": [
        {"from": "Any", "to": "dead", "conditions": [{"parameter": "die", "mode": "if"}]},
        {"from": "idle", "to": "hit", "conditions": [{"parameter": "hit", "mode": "if"}]},
        {"from": "hit", "to": "idle", "hasExitTime": true, "exitTime": 1},
        {"from": "idle", "to": "walk", "conditions": [{"parameter": "moving", "mode": "if"}]},
        {"from": "walk", "to": "idle", "conditions": [{"parameter": "moving", "mode": "ifNot"}]},
        {"from": "idle", "to": "angry", "conditions": [{"parameter": "rage", "mode": "greater", "threshold": 0.9}]}]})";

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndWaitsWhileUnused) {
    Animator& a = Make(kCombat);
    EXPECT_EQ(a.currentState(), "idle");
    a.SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(a.currentState(), "hit");
    EXPECT_FALSE(a.IsTriggerSet("hit"));

    // Set again while in "hit", which has no use for it: it waits, and is
    // taken as soon as the exit-time transition is back in "idle".
    a.SetTrigger("hit");
    Frames(10);
    EXPECT_EQ(a.currentState(), "hit");
    EXPECT_TRUE(a.IsTriggerSet("hit"));
    Frames(17); // past 0.5 s in "hit": back to idle, where the waiting trigger is taken
    EXPECT_EQ(a.currentState(), "hit");
    EXPECT_FALSE(a.IsTriggerSet("hit"));

    // A reset trigger is gone for good.
    Frames(30);
    // The 0.6 s just run outlast the second "hit", whose trigger was used up, so "idle" holds.
    ASSERT_EQ(a.currentState(), "idle");
    a.SetTrigger("hit");
    a.ResetTrigger("hit");
    Frames(5);
    EXPECT_EQ(a.currentState(), "idle");
}

TEST_F(AnimatorTest, BoolAndFloatConditionsWorkBothWays) {
    Animator& a = Make(kCombat);
    a.SetBool("moving", true);
    Frames(1);
    EXPECT_EQ(a.currentState(), "walk");
    EXPECT_TRUE(a.GetBool("moving"));
    Frames(5);
    EXPECT_EQ(a.currentState(), "walk"); // a bool is not consumed
    a.SetBool("moving", false);
    Frames(1);
    EXPECT_EQ(a.currentState(), "idle");

    EXPECT_FLOAT_EQ(a.GetFloat("rage"), 0.5f); // the default
    a.SetFloat("rage", 0.9f);
    Frames(1);
    EXPECT_EQ(a.currentState(), "idle"); // strictly greater
    a.SetFloat("rage", 0.95f);
    Frames(1);
    EXPECT_EQ(a.currentState(), "angry");
}

TEST_F(AnimatorTest, ExitTimeTransitionAndStateEndEvents) {
    Animator& a = Make(kCombat);
    std::vector<std::string> ended;
    a.onStateEnd += [&](const std::string& state) { ended.push_back(state); };
    // Play goes there directly, without the trigger; the way back is still the exit-time
    // transition.
    a.Play("hit");
    Frames(20); // 0.4 s of a 0.5 s state
    EXPECT_EQ(a.currentState(), "hit");
    EXPECT_TRUE(ended.empty());
    Frames(6);
    EXPECT_EQ(a.currentState(), "idle");
    EXPECT_EQ(ended, std::vector<std::string>{"hit"});

    // A looping state reports each wrap; a handler may start another state.
    a.onStateEnd += [&](const std::string& state) {
        if (state == "idle") a.Play("dead");
    };
    // "idle" began around 0.5 s and wraps 1 s later; these 1.02 s carry it just past that point.
    Frames(51);
    EXPECT_EQ(ended, (std::vector<std::string>{"hit", "idle"}));
    EXPECT_EQ(a.currentState(), "dead");
    // The new state starts from zero although Play was called from inside the event; with idle's
    // time carried over it would read about 1 s.
    EXPECT_LT(a.stateTime(), 0.05f);
}

TEST_F(AnimatorTest, ParametersSetBeforeTheObjectWasEverActiveAreKept) {
    GameObject& overlay = Create("Overlay");
    overlay.SetActive(false);
    Animator& a = overlay.AddComponent<Animator>();
    // Assigned to the field, without SetController, while the Animator has not yet been active.
    // Its start on activation must take the parameters as they are and not reset them to the
    // controller's defaults.
    a.controller.record = &Controller(kCombat);
    a.SetTrigger("hit");
    a.SetBool("moving", true);
    overlay.SetActive(true);
    Frames(1);
    // "moving" would lead to "walk", but the transition to "hit" stands before it in the list.
    EXPECT_EQ(a.currentState(), "hit");
    EXPECT_TRUE(a.GetBool("moving"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItself) {
    Animator& a = Make(kCombat);
    a.SetBool("moving", true);
    Frames(3);
    ASSERT_EQ(a.currentState(), "walk");
    a.SetTrigger("die");
    Frames(1);
    EXPECT_EQ(a.currentState(), "dead");
    Frames(10);
    a.SetTrigger("die"); // nowhere to go: it stays set, the state runs on
    Frames(10);
    EXPECT_EQ(a.currentState(), "dead");
    // The frame that took the transition leaves the time at 0, so the 20 frames since give 0.4 s.
    // A restart by the second trigger would give about 0.2 s.
    EXPECT_NEAR(a.stateTime(), 0.4f, 1e-4f);
    EXPECT_TRUE(a.IsTriggerSet("die"));
}

// The position goes from (0, 0) to (10, 4) in the first second and holds there for the next, so
// during the move x tells the time: 0.4 s gives 4.
const char* kSlide = R"({
    "parameters": [{"name": "go", "kind": "trigger"}],
    "states": [{"name": "slide", "loop": true, "length": 2, "tweens": [
        {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [10, 4]},
                                               {"time": 2, "value": [10, 4]}]}]}, {"name": "other"}],
    "transitions": [{"from": "slide", "to": "other", "conditions": [{"parameter": "go", "mode": "if"}]}]})";

TEST_F(AnimatorTest, SpeedZeroAndPauseFreezeButUnscaledAnimatorsPlayOn) {
    Animator& frozen = Make(kSlide, "Frozen");
    Animator& scaled = Make(kSlide, "Scaled");
    Animator& menu = Make(kSlide, "Menu");
    menu.unscaledTime = true;
    frozen.speed = 0.0f;
    // Set while frozen: it has to wait through both stretches below and be taken once speed is
    // above zero.
    frozen.SetTrigger("go");
    Frames(10);
    EXPECT_FLOAT_EQ(frozen.stateTime(), 0.0f);
    EXPECT_EQ(frozen.currentState(), "slide"); // no transition while frozen
    EXPECT_NEAR(scaled.stateTime(), 0.2f, 1e-4f);

    platform::Time::SetTimeScale(0.0f);
    // At time scale 0 the scaled animator stays at 0.2 s, while the unscaled one goes on from 0.2
    // to 0.4 s.
    Frames(10);
    EXPECT_NEAR(scaled.stateTime(), 0.2f, 1e-4f);
    EXPECT_NEAR(menu.stateTime(), 0.4f, 1e-4f);
    EXPECT_NEAR(menu.transform().localPosition.x, 4.0f, 1e-3f);

    platform::Time::SetTimeScale(1.0f);
    frozen.speed = 0.5f;
    Frames(10);
    EXPECT_EQ(frozen.currentState(), "other");
    EXPECT_NEAR(scaled.stateTime(), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, TweensInterpolateLinearlyOrByStep) {
    Animator& a = Make(kSlide);
    Frames(25); // 0.5 s
    glm::vec3 p = a.transform().localPosition;
    EXPECT_NEAR(p.x, 5.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-3f);
    Frames(50); // 1.5 s: holds between equal keys
    EXPECT_NEAR(a.transform().localPosition.x, 10.0f, 1e-3f);
    Frames(30); // 2.1 s: looped back to the start
    EXPECT_NEAR(a.transform().localPosition.x, 1.0f, 1e-2f);

    Animator& b = Make(R"({"states": [{"name": "s", "tweens": [
        {"target": "Lid", "property": "localRotation", "interpolation": "step",
         "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
        {"target": "Lid", "property": "localScale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]},
        {"target": "Lid", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.8, "value": false}]}]}]})");
    GameObject& lid = Create("Lid", &b.gameObject());
    // Targets are looked up when a state starts, and Lid was created after the controller was set.
    // Starting "s" now finds it and begins again at time 0.
    b.Play("s");
    Frames(20); // 0.4 s
    // A step key holds its value until the time of the next key: 0 up to 0.5 s, then 90.
    EXPECT_FLOAT_EQ(lid.transform().localRotation, 0.0f);
    // At 0.4 s of 1 s the scale is 1 + 0.4 * 2 = 1.8. The key's single number sets x and y and
    // leaves z at 1.
    EXPECT_NEAR(lid.transform().localScale.x, 1.8f, 1e-3f);
    EXPECT_NEAR(lid.transform().localScale.y, 1.8f, 1e-3f);
    EXPECT_FLOAT_EQ(lid.transform().localScale.z, 1.0f);
    Frames(10); // 0.6 s
    EXPECT_FLOAT_EQ(lid.transform().localRotation, 90.0f);
    EXPECT_TRUE(lid.activeSelf());
    Frames(11);
    EXPECT_FALSE(lid.activeSelf());
}

/// A UI-style target: what an Image will look like to the Animator.
class FakeImage final : public platform::Component, public platform::IAnimatedSprite {
public:
    void SetSprite(const std::shared_ptr<const Sprite>& s) override { sprite = s; }
    void SetColor(const glm::vec4& c) override { color = c; }
    std::shared_ptr<const Sprite> sprite;
    glm::vec4 color{1.0f};
};

TEST_F(AnimatorTest, SpriteFramesFollowTimeOnARendererOrAnImage) {
    // The state gives no length; three sprites at 10 a second and the last colour key both end at
    // 0.3 s. The first colour has three numbers and takes alpha 1, the second brings alpha to 0.
    const std::string json = R"({"states": [{"name": "walk", "loop": true,
        "sprites": [{"target": "Body", "fps": 10, "frames": ["test/walk#0", "test/walk#1", "test/walk#2"]}],
        "tweens": [{"target": "Body", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0]},
                                                                    {"time": 0.3, "value": [0, 0, 1, 0]}]}]}]})";
    Animator& world = Make(json, "World");
    auto& renderer = Create("Body", &world.gameObject()).AddComponent<platform::SpriteRenderer>();
    Animator& ui = Make(json, "Ui");
    auto& image = Create("Body", &ui.gameObject()).AddComponent<FakeImage>();
    world.Play("walk");
    ui.Play("walk");
    // The first sprite shows as soon as Play returns, with no frame run.
    EXPECT_EQ(renderer.currentSprite()->name, "test/walk#0");
    struct Case {
        int frames;
        const char* sprite;
    };
    // Cumulative frames of 0.02 s: 0.04, 0.14, 0.24, then 0.34 wraps (length 0.3).
    for (const Case c : {Case{2, "test/walk#0"}, Case{5, "test/walk#1"}, Case{5, "test/walk#2"}, Case{5, "test/walk#0"}}) {
        // The index is the time in the loop times fps, rounded down: 0.14 * 10 gives 1, 0.24 * 10
        // gives 2, and 0.34 wraps to 0.04, which gives 0.
        Frames(c.frames);
        ASSERT_NE(renderer.currentSprite(), nullptr);
        EXPECT_EQ(renderer.currentSprite()->name, c.sprite);
        ASSERT_NE(image.sprite, nullptr);
        EXPECT_EQ(image.sprite->name, c.sprite);
    }
    // 0.04 s into the second loop: 0.04 / 0.3 of the way from red to clear blue.
    EXPECT_NEAR(renderer.color.r, 1.0f - 0.04f / 0.3f, 1e-3f);
    // Blue rises from 0 as alpha falls from 1, both by about 0.133.
    EXPECT_NEAR(image.color.b, 0.04f / 0.3f, 1e-3f);
    EXPECT_NEAR(image.color.a, 1.0f - 0.04f / 0.3f, 1e-3f);
}

TEST_F(AnimatorTest, TheSpriteTargetFollowsComponentsThatComeAndGoWithinAState) {
    // 10 frames a second, a loop of 0.3 s, looked at halfway through a frame.
    Animator& a = Make(R"({"states": [{"name": "s", "loop": true,
        "sprites": [{"target": "Body", "fps": 10, "frames": ["test/walk#0", "test/walk#1", "test/walk#2"]}]}]})");
    GameObject& body = Create("Body", &a.gameObject());
    auto& renderer = body.AddComponent<platform::SpriteRenderer>();
    a.Play("s");
    Frames(3, 0.05); // 0.15 s
    ASSERT_NE(renderer.currentSprite(), nullptr);
    EXPECT_EQ(renderer.currentSprite()->name, "test/walk#1");
    // An image that comes later takes over from the renderer at once...
    auto& image = body.AddComponent<FakeImage>();
    Frames(2, 0.05); // 0.25 s
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->name, "test/walk#2");
    // The renderer keeps its last sprite, since the image is now driven in its place.
    EXPECT_EQ(renderer.currentSprite()->name, "test/walk#1");
    // ...and once it is gone, the renderer is driven again.
    engine_.Destroy(image);
    Frames(2, 0.05); // 0.35 s: 0.05 s into the second loop
    EXPECT_EQ(renderer.currentSprite()->name, "test/walk#0");
}

// An entry without a target addresses the Animator's own object, which here has no renderer. Like
// the targets that do not exist, it must be passed over without an error while the state runs on.
TEST_F(AnimatorTest, MissingTargetsAndRenderersAreSkipped) {
    Animator& a = Make(R"({"states": [{"name": "s", "loop": true,
        "sprites": [{"target": "Gone", "frames": ["test/walk#0"]}, {"frames": ["test/walk#1"]}],
        "tweens": [{"target": "Gone/Deeper", "property": "localPosition", "keys": [{"time": 0, "value": [1, 1]}]},
                   {"property": "color", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}]})");
    Frames(5);
    EXPECT_EQ(a.currentState(), "s");
    EXPECT_EQ(ErrorsContaining(""), 0);
    // A target that turns up later is found when the state starts again.
    auto& body = Create("Gone", &a.gameObject()).AddComponent<platform::SpriteRenderer>();
    // Play restarts even the state that is already running, and applies its first sprite before a
    // frame passes.
    a.Play("s");
    ASSERT_NE(body.currentSprite(), nullptr);
    EXPECT_EQ(body.currentSprite()->name, "test/walk#0");
}

TEST_F(AnimatorTest, UnknownNamesAndWrongKindsAreLoggedOnceAndIgnored) {
    Animator& a = Make(kCombat, "Player");
    a.SetBool("walking", true);
    a.SetBool("walking", true);
    a.SetTrigger("walking");
    EXPECT_FALSE(a.GetBool("walking"));
    // Three sets and one get with this name give a single error: the report is made once for the
    // name, whichever call used it.
    EXPECT_EQ(ErrorsContaining("\"walking\""), 1);
    EXPECT_TRUE(platform::Log::Contains("Animator on 'Player'", LogLevel::Error));

    a.SetBool("hit", true); // a trigger, not a bool
    a.SetBool("hit", true);
    EXPECT_EQ(ErrorsContaining("\"hit\" is a trigger parameter"), 1);
    // A set of the wrong kind leaves the trigger untouched, so it cannot start "hit".
    EXPECT_FALSE(a.IsTriggerSet("hit"));

    a.Play("flying");
    a.Play("flying");
    EXPECT_EQ(ErrorsContaining("no state \"flying\""), 1);
    Frames(2);
    EXPECT_EQ(a.currentState(), "idle");

    // Without a controller every name is unknown; nothing breaks.
    Animator& bare = Create("Bare").AddComponent<Animator>();
    bare.SetTrigger("die");
    Frames(1);
    EXPECT_EQ(bare.currentState(), "");
    EXPECT_EQ(ErrorsContaining("Animator on 'Bare'"), 1);
}

TEST_F(AnimatorTest, ControllerProblemsAreFound) {
    AnimatorController c;
    platform::LoadContext ctx{"bad.json", "", "animators", "", nullptr};
    // All of this reads without an exception; names and conditions that do not fit together come
    // out of Problems() afterwards. "speed" is a float, which mode "if" does not suit.
    platform::FieldCodec<AnimatorController>::Read(c, Json::parse(R"({
        "parameters": [{"name": "go", "kind": "trigger"}, {"name": "speed", "kind": "float"}],
        "defaultState": "nowhere",
        "states": [{"name": "a"}],
        "transitions": [{"from": "b", "to": "c", "conditions": [{"parameter": "x"}]},
                        {"to": "a", "conditions": [{"parameter": "speed", "mode": "if"}]}]})"),
                                                   ctx);
    std::string all;
    for (const auto& p : c.Problems()) all += p + "\n";
    for (const char* expected : {"default state \"nowhere\"", "no state \"b\"", "no state \"c\"", "no parameter \"x\"",
                                 "does not suit parameter \"speed\""})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in:\n" << all;

    AnimatorController bad;
    // A value of the wrong type is handled differently: it stops the read with a ContentError
    // whose text gives the path to the field.
    try {
        platform::FieldCodec<AnimatorController>::Read(
            bad, Json::parse(R"({"states": [{"name": "a", "sprites": [{"fps": "fast"}]}]})"), ctx);
        ADD_FAILURE() << "a bad field was accepted";
    } catch (const platform::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("states[0].sprites[0].fps"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace quillmere::testing
