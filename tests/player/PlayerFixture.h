/*
 * Builds the smallest scene a Player can run in and gives tests short ways to feed it input. The
 * constructor makes the objects first, then adds the Player, wires its references and sets its
 * numbers, and finally runs one frame so that tests begin with a started player. Input and frames
 * are driven separately: Input runs an input update at once, while Frames moves the game on.
 */
#pragma once

#include "../platform/EngineFixture.h"

#include "entities/Entities.h"
#include "platform/PrefsStore.h"
#include "platform/content/Prototype.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Light2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "player/Flashlight.h"
#include "player/Player.h"

#include <memory>
#include <string>

namespace quillmere::testing {

/// A run scene cut down to the player: its body, end screen, speech label
/// and effect row, with an in-memory preferences store and a clean input
/// system. Nothing else of the run is present unless a test adds it.
class PlayerTest : public EngineTest {
protected:
    // The input system and preferences are replaced before the Player exists, so it does not meet
    // state left by an earlier test.
    PlayerTest() {
        platform::InputSystem::Instance().Reset();
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
        platform::RegisterUiComponents();

        platform::GameObject& root = Create("Player");
        root.SetTag("Player");
        rb = &root.AddComponent<platform::Rigidbody2D>();
        body = &Create("Body", &root);
        bodyCenter = &Create("BodyCenter", &root);
        speak = &Create("Speak").AddComponent<platform::Text>();
        endScreen = &Create("EndScreen");
        endScreen->AddComponent<platform::Image>();
        title = &Label("Title", endScreen);
        stat1 = &Label("Stat1", endScreen);
        stat2 = &Label("Stat2", endScreen);
        stat3 = &Label("Stat3", endScreen);
        tip = &Label("Tip", endScreen);
        salt = &Label("Salt", endScreen);
        time = &Label("Time", endScreen);
        goSleep = &Create("GoSleep", endScreen);
        amnesia = &Create("Amnesia", endScreen);
        // Closed after its children are made, so a test that finds it active knows the run has
        // ended.
        endScreen->SetActive(false);
        iconRow = &Create("Effects");
        // The template object is created outside the scene and handed to the prototype, so it does
        // not count among the children of the effect row.
        auto iconRoot = std::make_unique<platform::GameObject>("Icon");
        iconRoot->AddComponent<platform::Image>();
        iconPrefab = std::make_unique<platform::Prototype>("hud/EffectIcon", std::move(iconRoot));

        player = &root.AddComponent<Player>();
        player->body.Set(body);
        player->bodyCenter.Set(bodyCenter);
        player->speakText.Set(speak);
        player->deathScreen.Set(endScreen);
        player->deathScreenText.Set(title);
        player->statText1.Set(stat1);
        player->statText2.Set(stat2);
        player->statText3.Set(stat3);
        player->tipText.Set(tip);
        player->shadowSaltGainedText.Set(salt);
        player->totalTimeText.Set(time);
        player->goSleepButton.Set(goSleep);
        player->amnesiaButton.Set(amnesia);
        player->effectIconsGrup.Set(iconRow);
        // A plain pointer: the fixture's iconPrefab owns the prototype and has to stay alive while
        // the player may still make icons.
        player->imagePrefab.prototype = iconPrefab.get();
        player->effectIcons.resize(4);
        player->stats = {0, 0, 0};
        player->maxInsane = 1000;
        // Tests count on these numbers. A speed of 3 gives the expected velocities, and a 1 s
        // mirror with a 4 s cooldown gives the frame counts, such as 52 frames for a mirror that
        // has just ended. Changing one means reworking those tests.
        player->speed = 3.0f;
        player->mirrorDuration = 1.0f;
        player->mirrorCooldown = 4.0f;
        // Runs after all references are set, so the player's first frame finds them in place.
        Frames(1);
    }

    platform::Text& Label(const std::string& name, platform::GameObject* parent) {
        return Create(name, parent).AddComponent<platform::Text>();
    }

    /// A director that is present but disabled before it ever starts.
    Entities& DisabledDirector() {
        Entities& director = Create("Director").AddComponent<Entities>();
        // Disabled before any frame has run, so its start and updates stay out of the test, while
        // its fields and Instance() can still be used.
        director.SetEnabled(false);
        return director;
    }

    /// Queues a control's value and runs the input update now.
    void Input(const char* path, float value) {
        platform::InputSystem::Instance().QueueValue(platform::DeviceControl::Parse(path), value);
        UpdateInput();
    }
    void Input(const char* path, glm::vec2 value) {
        platform::InputSystem::Instance().QueueValue(platform::DeviceControl::Parse(path), value);
        UpdateInput();
    }
    // Moves the input clock by 0.01 s per call. A press and a release through two Input calls are
    // therefore 0.01 s apart, short enough to count as a tap.
    void UpdateInput() {
        inputTime_ += 0.01;
        platform::InputSystem::Instance().Update(inputTime_);
    }

    /// Children of the effect row that are not queued for destruction.
    int LiveIcons() const {
        int n = 0;
        // A child queued for destruction can still be in the list, so the plain size could be too
        // high.
        for (const auto& child : iconRow->children()) n += child->destroyed() ? 0 : 1;
        return n;
    }

    // Plain pointers into the scene. They own nothing, and a test that destroys one of these
    // objects must not use its pointer afterwards.
    Player* player = nullptr;
    platform::Rigidbody2D* rb = nullptr;
    platform::GameObject* body = nullptr;
    platform::GameObject* bodyCenter = nullptr;
    platform::Text* speak = nullptr;
    platform::GameObject* endScreen = nullptr;
    platform::Text *title = nullptr, *stat1 = nullptr, *stat2 = nullptr, *stat3 = nullptr;
    platform::Text *tip = nullptr, *salt = nullptr, *time = nullptr;
    platform::GameObject* goSleep = nullptr;
    platform::GameObject* amnesia = nullptr;
    platform::GameObject* iconRow = nullptr;
    std::unique_ptr<platform::Prototype> iconPrefab;

private:
    double inputTime_ = 1.0;
};

} // namespace quillmere::testing
