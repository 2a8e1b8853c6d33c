#pragma once

#include "app/InputService.h"
#include "platform/Engine.h"
#include "platform/InstanceLock.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/DeviceControl.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace quillmere::proving {

/// The game as `quillmere --headless --seed S --prefs FILE [--record FILE]`
/// starts it, in this process: the same services in the same order, the
/// fixed frame, the menu scene first. Input goes through the input system's
/// queue, as a replay's does, so a recording of what a tool pressed replays
/// with the real binary.
class HeadlessGame final {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    /// recordPath empty: nothing is recorded. Takes the store's instance lock
    /// as the game does; throws std::runtime_error when another holds it.
    HeadlessGame(std::uint32_t seed, const std::string& prefsPath, const std::string& recordPath,
                 const std::string& dataDir = QUILLMERE_SOURCE_DIR "/data");
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    platform::Engine& engine() { return engine_; }
    platform::ContentLibrary& library() { return library_; }
    std::uint64_t frames() const { return engine_.frameCount(); }

    void Frame();
    /// Queues a button or key value ("Keyboard/e", "Gamepad/buttonSouth").
    void Set(const std::string& control, float value);
    /// Queues a vector value ("Mouse/position", "Gamepad/leftStick").
    void SetVector(const std::string& control, glm::vec2 value);

private:
    /// Closes the store after the engine and before the lock goes, as the game does.
    struct StoreCloser {
        ~StoreCloser();
    };
    platform::InstanceLock lock_;
    StoreCloser storeCloser_;
    platform::ContentLibrary library_;
    platform::Engine engine_;
    platform::AudioDevice audio_;
    std::unique_ptr<platform::EngineService> audioService_;
    InputService inputService_{false};
};

} // namespace quillmere::proving
