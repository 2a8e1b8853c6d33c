/*
 * Loads the run scene from the real game data and plays it, to catch faults in wiring that a
 * hand-built scene would not show. The content library builds the scene with all components
 * registered, after a menu scene has supplied the chosen level. Tests then find objects by their
 * path in the scene and move the player by position or by key. Durations and sizes come from the
 * data, so expected values are worked out from the loaded components.
 */
#include "../platform/EngineFixture.h"

#include "app/Registration.h"
#include "platform/PrefsStore.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Flashlight.h"
#include "player/Interaction.h"
#include "player/Player.h"
#include "player/ReachHighlight.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/Room.h"

#include <functional>
#include <string>

namespace quillmere::testing {
namespace {

/// The run scene as shipped in data/, built with the components present.
class RunSceneTest : public EngineTest {
protected:
    // The order matters. Components are registered before records are read and scenes are built,
    // records are read before the level is looked up, and the level is chosen before the run scene
    // loads. The two frames at the end let the new objects start.
    RunSceneTest() : library_(QUILLMERE_SOURCE_DIR "/data") {
        platform::InputSystem::Instance().Reset();
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        // The scene holds every subsystem's objects (shell, panels, locks), as the game registers them.
        RegisterEverything(library_);
        platform::ContentLibrary::SetInstance(&library_);
        problems_ = library_.LoadRecords();
        // The menu's choice: a level that is not the tutorial, so the run is not safe.
        platform::Scene& menu = engine_.CreateEmptyScene(0, "menu");
        MapManager& maps = menu.CreateObject("MapManager").AddComponent<MapManager>();
        maps.choosedLvl = library_.FindRecord<Level>("cottage");
        // The builder runs when the scene is loaded and uses library_ through this, so the library
        // has to stay alive for as long as the scene may be loaded.
        engine_.RegisterScene(1, "run", [this](platform::Scene& scene) { library_.BuildScene("run", scene); });
        engine_.LoadSceneNow(1);
        Frames(2);
    }
    // The library is a member and is about to be destroyed, so the global pointer to it is cleared
    // first.
    ~RunSceneTest() override { platform::ContentLibrary::SetInstance(nullptr); }

    // A missing object or text comes back as a readable string with the path, so a comparison
    // fails with a clear message instead of a null access.
    std::string Label(const char* path) {
        platform::GameObject* object = engine_.activeScene().Find(path);
        platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "<missing " + std::string(path) + ">";
    }

    /// Objects shown on screen (active, not fully transparent) whose image is a sprite of the given sheet.
    int ShownImagesOf(const std::string& sheet) {
        int n = 0;
        std::function<void(const platform::GameObject&)> visit = [&](const platform::GameObject& object) {
            const platform::Image* image = object.GetComponent<platform::Image>();
            // The rfind call with position 0 tests whether the sprite name starts with the sheet's
            // name, so any frame of an animated sheet counts. The alpha test leaves out images
            // that are active but fully faded.
            if (object.activeInHierarchy() && image && image->color.a > 0.0f && image->sprite.name.str().rfind(sheet, 0) == 0) {
                ++n;
            }
            for (const auto& child : object.children()) visit(*child);
        };
        // Walks all root objects and not just the HUD, so a second copy anywhere in the scene
        // raises the count.
        for (const auto& root : engine_.activeScene().roots()) visit(*root);
        return n;
    }

    /// A press and release of a walking key within one input update.
    void TapMovement() {
        platform::InputSystem& input = platform::InputSystem::Instance();
        // Both values are queued before one update, so the movement action sees a change while the
        // key is up again by the time the frame runs. The player keeps its place instead of
        // walking off.
        input.QueueValue(platform::DeviceControl::Parse("Keyboard/d"), 1.0f);
        input.QueueValue(platform::DeviceControl::Parse("Keyboard/d"), 0.0f);
        input.Update(inputTime_ += 0.1);
        Frames(1);
    }

    platform::ContentLibrary library_;
    std::vector<std::string> problems_;
    double inputTime_ = 10.0;
};

TEST_F(RunSceneTest, LoadsWithThePlayerHudAndEndScreenWired) {
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Flashlight::Instance(), nullptr);
    EXPECT_EQ(Label("Hud/Battery"), "Battery: 100%");
    EXPECT_EQ(Label("Hud/Insane"), "Insane: 0%");
    // The light is on when a run starts. The darkness test depends on it, because it turns the
    // light off with a toggle.
    EXPECT_TRUE(player->flashlight->flashLightOn);
    EXPECT_FALSE(engine_.activeScene().Find("EndScreen/Panel")->activeSelf());
}

TEST_F(RunSceneTest, OneCooldownRingFollowsTheMirrorAndOneVignetteShowsWhileHiding) {
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(ShownImagesOf("sprites/mirror_cooldown"), 0) << "no ring before the mirror is first raised";
    EXPECT_EQ(ShownImagesOf("sprites/vignette"), 0);

    player->StartMirror();
    // The duration comes from the game data, so the frames are worked out at 50 a second: a mirror
    // of 1 s would give 50 + 2 = 52. The two extra frames carry it past the end.
    Frames(static_cast<int>(player->mirrorDuration * 50.0f) + 2);
    ASSERT_FALSE(player->mirrorActive);
    // Exactly one is expected: zero would mean the ring is not wired up, and two that a second
    // object draws the same sheet.
    EXPECT_EQ(ShownImagesOf("sprites/mirror_cooldown"), 1) << "the cooling-down ring, and no second one";

    player->Hide();
    EXPECT_EQ(ShownImagesOf("sprites/vignette"), 1);
    player->Hide();
    EXPECT_EQ(ShownImagesOf("sprites/vignette"), 0);
}

TEST_F(RunSceneTest, WhatIsInReachIsFramedByFaintLight) {
    Player* player = Player::Instance();
    platform::GameObject* highlightObject = engine_.activeScene().Find("ReachHighlight");
    ASSERT_NE(highlightObject, nullptr);
    const ReachHighlight* highlight = highlightObject->GetComponent<ReachHighlight>();
    ASSERT_NE(highlight, nullptr);
    // Counts edges that are active in the scene, so it gives 0 as well when their parent is
    // switched off.
    const auto edgesShown = [&] {
        int n = 0;
        for (const auto& edge : highlightObject->children()) n += edge->activeInHierarchy() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(highlight->framed(), nullptr);
    EXPECT_EQ(edgesShown(), 0);

    // Stand in reach of a piece of furniture of the start room.
    Room* room = Map::Instance()->CurrentRoom();
    ASSERT_NE(room, nullptr);
    const Interaction* furniture = nullptr;
    // Takes the first child with both an interaction and a sprite, because the sprite's bounds are
    // needed to work out where the frame should be.
    for (const auto& child : room->gameObject().children()) {
        const Interaction* candidate = child->GetComponentInChildren<Interaction>();
        if (candidate && candidate->gameObject().GetComponentInChildren<platform::SpriteRenderer>()) {
            furniture = candidate;
            break;
        }
    }
    ASSERT_NE(furniture, nullptr);
    const auto [low, high] = furniture->gameObject().GetComponentInChildren<platform::SpriteRenderer>()->worldBounds();
    // Placed 1.2 units below the object, close enough to be in reach. The frames after it let the
    // new position take effect before the search.
    player->transform().SetPosition(glm::vec2(furniture->transform().position()) + glm::vec2(0.0f, -1.2f));
    Frames(3);
    TapMovement(); // what is in reach is looked for as the player moves
    ASSERT_EQ(player->closestInteract, furniture);
    EXPECT_EQ(highlight->framed(), furniture);
    // Stops the test here if edges are missing, since the next line takes the first child without
    // a check.
    ASSERT_EQ(edgesShown(), 4);
    const platform::GameObject& top = *highlightObject->children()[0];
    // The frame is a mark to see in the dark: its edges, copied from the
    // template, draw after the lights as the template says.
    for (const auto& edge : highlightObject->children()) {
        EXPECT_TRUE(edge->GetComponent<platform::SpriteRenderer>()->unlit) << edge->name();
    }
    EXPECT_NEAR(top.transform().position().y, high.y + highlight->padding, 1e-4);
    // The top edge spans the sprite's width, the padding on both sides, and one thickness more so
    // that the corners are filled. A sprite 2 wide with a padding of 0.1 and a thickness of 0.05
    // would give 2 + 0.2 + 0.05 = 2.25.
    EXPECT_NEAR(top.transform().lossyScale().x / 16.0f, high.x - low.x + 2 * highlight->padding + highlight->thickness, 1e-3);

    // A locked interaction is not offered, and nothing in reach means no frame.
    const_cast<Interaction*>(furniture)->stop = true;
    // One frame is enough and no movement key is tapped. The highlight has to notice the lock by
    // itself, without a new search for what is in reach.
    Frames(1);
    EXPECT_EQ(edgesShown(), 0);
    // Unlocked again, so that the frame's absence below is due to distance alone.
    const_cast<Interaction*>(furniture)->stop = false;
    // 30 units below the room's pivot, far from its furniture. The tap is needed again for the
    // player to look around and drop the old target.
    player->transform().SetPosition(room->roomPivot->transform().position() + glm::vec3(0.0f, -30.0f, 0.0f));
    Frames(3);
    TapMovement();
    EXPECT_EQ(highlight->framed(), nullptr);
    EXPECT_EQ(edgesShown(), 0);
}

TEST_F(RunSceneTest, WalksAndDiesOfDarkness) {
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    const glm::vec3 start = player->transform().position();
    // The key is pressed and not released, so the player goes on walking during the 10 frames.
    platform::InputSystem::Instance().QueueValue(platform::DeviceControl::Parse("Keyboard/d"), 1.0f);
    platform::InputSystem::Instance().Update(5.0);
    Frames(10);
    EXPECT_GT(player->transform().position().x, start.x);

    player->flashlight->SwichFlashlight();
    ASSERT_FALSE(player->flashlight->flashLightOn);
    // A lit room would also keep the darkness away, so the room's light goes off together with the
    // flashlight. The checks for null allow for a map with no current room.
    if (Room* room = Map::Instance() ? Map::Instance()->CurrentRoom() : nullptr) room->hasRoomLight = false;
    // Starts just 15 short of the limit, so the run ends within the 200 frames, or 4 s, that
    // follow and need not build up from zero.
    player->insane = player->maxInsane - 15; // two ticks of darkness
    Frames(50 * 4);
    EXPECT_TRUE(player->runEnded());
    // The cause of death is checked both on the end screen and in the log, so the two have to
    // agree.
    EXPECT_EQ(Label("EndScreen/Panel/Title"), "You died to: Darkness");
    EXPECT_TRUE(platform::Log::Contains("End of run: You died to: Darkness"));
}

} // namespace
} // namespace quillmere::testing
