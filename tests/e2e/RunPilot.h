#pragma once

// End-to-end runs of the shipped run scene. RunPilot starts the game in
// process the way the binary does with --headless --scene run --level L
// --seed S (same services, same fixed frame), plays it with keys it decides
// from what it sees, and writes every key it pressed to a replay file. The
// tests then hand that file to the real binary with --replay and check that
// the binary ends the same way.

#include "app/InputService.h"
#include "app/Registration.h"
#include "content/Level.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneDigest.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Application.h"
#include "platform/render/AssetManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "player/Interaction.h"
#include "player/Player.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/LockInput.h"
#include "world/Room.h"

#include "tools/proving/Steering.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace quillmere::testing {

namespace e2e {

namespace fs = std::filesystem;

/// What the real binary printed and returned.
struct BinaryOutcome {
    int status = -1;
    std::string output;
    std::string Digest() const {
        const std::string marker = "state digest ";
        const std::size_t at = output.rfind(marker);
        return at == std::string::npos ? "" : output.substr(at + marker.size(), 16);
    }
};

inline BinaryOutcome RunBinary(const std::string& arguments) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null '") +
                                QUILLMERE_BINARY + "' " + arguments + " 2>&1";
    BinaryOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// Queues the pilot's input at the start of a frame, ahead of the input
/// service, and notes each event with the frame the binary's replayer would
/// feed it on.
class PilotInput final : public platform::EngineService {
public:
    void Set(const std::string& control, float value) { pending_.push_back({control, glm::vec2(value, 0.0f), false}); }
    void SetVector(const std::string& control, glm::vec2 value) { pending_.push_back({control, value, true}); }
    void BeginFrame(platform::Engine& engine) override {
        for (const Pending& event : pending_) {
            const platform::DeviceControl control = platform::DeviceControl::Parse(event.control);
            std::ostringstream line;
            line << engine.frameCount() << ' ' << event.control << ' ';
            if (event.vector) {
                platform::InputSystem::Instance().QueueValue(control, event.value);
                line << event.value.x << ',' << event.value.y;
            } else {
                platform::InputSystem::Instance().QueueValue(control, event.value.x);
                line << event.value.x;
            }
            lines_.push_back(line.str());
        }
        pending_.clear();
    }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    struct Pending {
        std::string control;
        glm::vec2 value;
        bool vector;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> lines_;
};

/// Keeps the audio device's clock with the frame, as the game does.
class PilotAudio final : public platform::EngineService {
public:
    explicit PilotAudio(platform::AudioDevice& device) : device_(&device) {}
    void BeginFrame(platform::Engine& engine) override { device_->Update(engine.clock().realtime()); }

private:
    platform::AudioDevice* device_;
};

} // namespace e2e

/// One headless run of the shipped run scene, played by the test.
class RunPilot {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    RunPilot(const std::string& level, std::uint32_t seed, const std::filesystem::path& dir)
        : level_(level), seed_(seed), dir_(dir), library_(QUILLMERE_SOURCE_DIR "/data") {
        platform::Log::SetQuiet(true);
        platform::Log::StartCapture();
        platform::InputSystem::Instance().Reset();
        platform::UiEventSystem::Instance().Reset();
        platform::Random::Seed(seed);
        platform::Application::SetMobileOverride(false);
        platform::PrefsStore::SetInstance(platform::PrefsStore::Open((dir_ / "pilot-prefs.sqlite").string()));
        platform::ContentLibrary::SetInstance(&library_);
        platform::AssetManager::Instance().SetRoot(QUILLMERE_SOURCE_DIR "/assets");
        RegisterEverything(library_);
        library_.LoadRecords();
        engine_.RegisterScene(0, "menu", [this](platform::Scene& scene) { library_.BuildScene("menu", scene); });
        engine_.RegisterScene(1, "run", [this](platform::Scene& scene) { library_.BuildScene("run", scene); });
        audio_.Open(true);
        platform::UiEventSystem::Instance().SetMouseAsTouch(false);
        engine_.AddService(pilot_);
        engine_.AddService(inputService_);
        engine_.AddService(platform::UiEventSystem::Instance());
        engine_.AddService(audioService_);
        engine_.AddService(renderService_);
        // The menu's choice, as --level makes it.
        MapManager& manager = engine_.activeScene().CreateObject("MapManager").AddComponent<MapManager>();
        manager.choosedLvl = library_.FindRecord<Level>(level);
        manager.isMode = false;
        engine_.LoadSceneNow(1);
    }
    ~RunPilot() {
        engine_.RemoveService(renderService_);
        engine_.RemoveService(audioService_);
        engine_.RemoveService(platform::UiEventSystem::Instance());
        engine_.RemoveService(inputService_);
        engine_.RemoveService(pilot_);
        platform::ContentLibrary::SetInstance(nullptr);
        platform::Log::StopCapture();
    }

    // What the pilot sees ---------------------------------------------------

    platform::Engine& engine() { return engine_; }
    platform::ContentLibrary& library() { return library_; }
    std::uint64_t frames() const { return frames_; }
    std::uint32_t seed() const { return seed_; }
    Player& player() { return *Player::Instance(); }
    Map& map() { return *Map::Instance(); }
    glm::vec2 PlayerAt() { return glm::vec2(player().transform().position()); }
    Room& CurrentRoom() { return *map().CurrentRoom(); }
    /// A direct child of the current room by path ("right", "spawn-left"), or null.
    platform::GameObject* InRoom(const std::string& path) { return CurrentRoom().gameObject().FindPath(path); }
    /// World position of a room-local point of the current room.
    glm::vec2 RoomPoint(glm::vec2 local) {
        return glm::vec2(CurrentRoom().gameObject().transform().position()) + local;
    }
    platform::GameObject* Find(const std::string& path) { return engine_.activeScene().Find(path); }

    // Playing -----------------------------------------------------------------

    void Frame() {
        engine_.Frame(kFrame);
        ++frames_;
    }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    /// Frames until done() holds; false when it did not within limit frames.
    bool WaitUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Key(const std::string& key, bool down) {
        bool& held = held_[key];
        if (held == down) return;
        held = down;
        pilot_.Set("Keyboard/" + key, down ? 1.0f : 0.0f);
    }
    void ReleaseAll() {
        for (auto& [key, held] : held_) {
            if (held) pilot_.Set("Keyboard/" + key, 0.0f);
            held = false;
        }
    }
    /// Holds the WASD keys that walk along the offset d (past the tolerance on each axis).
    void Steer(glm::vec2 d, float tolerance) {
        proving::HoldKeysToward(d, tolerance, [this](const char* key, bool down) { Key(key, down); });
    }
    /// A press released within the tap time (the interact key's Tap).
    void Tap(const std::string& key) {
        Key(key, true);
        Wait(3);
        Key(key, false);
        Wait(3);
    }
    /// A press on a gamepad button, released a few frames later.
    void Button(const std::string& control) {
        pilot_.Set(control, 1.0f);
        Wait(3);
        pilot_.Set(control, 0.0f);
        Wait(3);
    }

    /// Steers with WASD to a world point until the player stands within
    /// tolerance of it, then lets go and waits for the body to settle.
    /// False when the player did not get there within limit frames.
    bool WalkTo(glm::vec2 target, float tolerance = 0.15f, int limit = 900) {
        glm::vec2 last = PlayerAt();
        for (int i = 0; i < limit; ++i) {
            const glm::vec2 d = target - PlayerAt();
            if (i % 30 == 29) {
                // Against furniture: as close as it gets.
                if (glm::length(PlayerAt() - last) < 0.02f) break;
                last = PlayerAt();
            }
            if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance) {
                ReleaseAll();
                Wait(12);
                return true;
            }
            Steer(d, tolerance);
            Frame();
        }
        ReleaseAll();
        return false;
    }
    bool WalkToRoomPoint(glm::vec2 local, float tolerance = 0.15f) { return WalkTo(RoomPoint(local), tolerance); }

    /// Walks to the centre of the room, then through the door named side
    /// ("up", "down", "left", "right") into the neighbouring room. True when
    /// the player arrived there.
    bool PassDoor(const std::string& side) {
        const std::int32_t from = player().currentRoom;
        platform::GameObject* door = InRoom(side);
        if (!door) return false;
        if (!WalkToRoomPoint({0.0f, 0.0f}, 0.3f)) return false;
        const glm::vec2 through = glm::vec2(door->transform().position());
        for (int i = 0; i < 600 && player().currentRoom == from; ++i) {
            Steer(through - PlayerAt(), 0.1f);
            Frame();
        }
        ReleaseAll();
        // The passage takes 0.75 s; the player stands frozen in the new room meanwhile.
        Wait(60);
        return player().currentRoom != from;
    }

    /// Walks up to an interactable object from the room's centre side and
    /// taps the interact key once it is the one selected. False when it never
    /// became the selection.
    bool UseObject(platform::GameObject& object, float distance = 1.2f) {
        Interaction* wanted = object.GetComponent<Interaction>();
        if (!wanted) return false;
        const glm::vec2 at(object.transform().position());
        WalkTo(proving::ApproachPoint(at, RoomPoint({0.0f, 0.0f}), distance), 0.15f, 600);
        if (player().closestInteract != wanted) {
            const std::string key = proving::KeyFacing(at - PlayerAt());
            Key(key, true);
            Frame();
            Key(key, false);
            Wait(6);
        }
        if (player().closestInteract != wanted) return false;
        Tap("e");
        return true;
    }

    /// The first object below the current room that matches, or null.
    platform::GameObject* FindInRoom(const std::function<bool(platform::GameObject&)>& matches) {
        return FindBelow(CurrentRoom().gameObject(), matches);
    }
    /// The room whose object holds a descendant of that name, or -1.
    std::int32_t RoomHolding(const std::string& name) {
        for (Room* room : map().roomsObjects) {
            if (FindBelow(room->gameObject(), [&](platform::GameObject& o) { return o.name() == name; }))
                return room->Index();
        }
        return -1;
    }

    /// Walks door by door to room target, along a shortest way over the grid
    /// (every room template has all four doors, so neighbours connect).
    bool GoToRoom(std::int32_t target) {
        const std::int32_t rows = map().gridSize.y;
        const std::int32_t columns = map().gridSize.x;
        for (int guard = 0; guard < 64 && player().currentRoom != target; ++guard) {
            if (!PassDoor(proving::NextDoorToward(player().currentRoom, target, rows, columns))) return false;
        }
        return player().currentRoom == target;
    }

    /// Moves the mouse onto a UI control and clicks it.
    void Click(platform::GameObject& control) {
        auto* rect = control.GetComponent<platform::UiRect>();
        ASSERT_NE(rect, nullptr);
        ASSERT_NE(rect->canvas(), nullptr);
        // Headless frames draw nothing, so layouts (a grid of slots) run here
        // as a drawn frame would run them before the player sees the screen.
        rect->canvas()->RebuildLayout();
        const SDL_FRect box = rect->canvas()->CanvasToLogical(rect->ScreenRect());
        pilot_.SetVector("Mouse/position", {box.x + box.w * 0.5f, box.y + box.h * 0.5f});
        Frame();
        pilot_.Set("Mouse/leftButton", 1.0f);
        Wait(2);
        pilot_.Set("Mouse/leftButton", 0.0f);
        Wait(2);
    }

    /// The code the current room's three number displays show (red, green,
    /// blue), read off their digit pictures; -1 for a display not found.
    std::vector<int> ShownCode() {
        std::vector<int> shown;
        for (const char* colour : {"NumberRed", "NumberGreen", "NumberBlue"}) {
            platform::GameObject* display = FindInRoom([&](platform::GameObject& o) { return o.name() == colour; });
            auto* sprite = display ? display->GetComponent<platform::SpriteRenderer>() : nullptr;
            const std::string name = sprite ? sprite->sprite.name.str() : std::string();
            const bool digit = name.rfind("sprites/digit_glow#", 0) == 0;
            shown.push_back(digit ? std::stoi(name.substr(name.find('#') + 1)) : -1);
        }
        return shown;
    }
    /// Turns the open code lock's wheels to code by clicking them.
    void Dial(const std::vector<int>& code) {
        for (std::size_t wheel = 0; wheel < code.size(); ++wheel) {
            platform::GameObject* button = Find("LockPanel/Panel/Wheel" + std::to_string(wheel));
            if (!button) return;
            const int start = button->GetComponent<LockInput>()->current;
            for (int press = 0; press < (code[wheel] - start + 10) % 10; ++press) Click(*button);
        }
    }

    // Results -------------------------------------------------------------------

    std::string Digest() { return platform::SceneDigest::ToHex(platform::SceneDigest::Compute(engine_.activeScene())); }

    /// Writes what was pressed, frame by frame, in the replay format.
    std::filesystem::path WriteReplay(const std::string& name) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream out(path);
        out << "# " << level_ << ", seed " << seed_ << ", " << frames_ << " frames\n";
        for (const std::string& line : pilot_.lines()) out << line << '\n';
        return path;
    }

    /// Plays the written replay with the real binary, as many frames as the pilot played.
    e2e::BinaryOutcome ReplayWithBinary(const std::filesystem::path& replay, const std::string& extra = "") const {
        return e2e::RunBinary("--headless --scene run --level " + level_ + " --seed " + std::to_string(seed_) +
                              " --frames " + std::to_string(frames_) + " --prefs '" +
                              (dir_ / "binary-prefs.sqlite").string() + "' --replay '" + replay.string() + "' " +
                              extra);
    }

    /// Draws the current frame once (call it after the last frame of the
    /// run: the canvases are enabled again on the new window) with the software renderer and writes it as a PNG.
    bool Screenshot(const std::filesystem::path& path) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window::Options windowOptions;
        windowOptions.hidden = true;
        platform::Window window(windowOptions);
        if (!window.valid()) return false;
        platform::Graphics::Options graphicsOptions;
        graphicsOptions.vsync = false;
        graphicsOptions.forceSoftware = true;
        platform::Graphics graphics(window, graphicsOptions);
        if (!graphics.valid()) return false;
        // The canvases put their layers on a Graphics when they are enabled;
        // this one is new, so they enable again (after the run's last frame,
        // so the run itself stays as the binary plays it without a window).
        ReenableCanvases();
        renderService_.SetPresent(false);
        renderService_.Render(graphics);
        const bool written = graphics.Screenshot(path.string());
        ReenableCanvases();
        return written;
    }

private:
    static platform::GameObject* FindBelow(platform::GameObject& object,
                                           const std::function<bool(platform::GameObject&)>& matches) {
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            platform::GameObject& child = object.child(i);
            if (child.destroyed()) continue;
            if (matches(child)) return &child;
            if (platform::GameObject* found = FindBelow(child, matches)) return found;
        }
        return nullptr;
    }

    /// Bottom-most first, so canvases of the same order keep their stacking.
    static void ReenableCanvases() {
        std::vector<platform::Canvas*> canvases = platform::UiEventSystem::Instance().Canvases();
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            (*it)->SetEnabled(false);
            (*it)->SetEnabled(true);
        }
    }

    std::string level_;
    std::uint32_t seed_;
    std::filesystem::path dir_;
    platform::ContentLibrary library_;
    platform::Engine engine_;
    platform::AudioDevice audio_;
    e2e::PilotInput pilot_;
    InputService inputService_{false};
    e2e::PilotAudio audioService_{audio_};
    platform::RenderService renderService_;
    std::map<std::string, bool> held_;
    std::uint64_t frames_ = 0;
};

} // namespace quillmere::testing
