#pragma once

#include "platform/Engine.h"

#include <functional>
#include <memory>

union SDL_Event;

namespace quillmere::platform {
class InputReplayer;
}

namespace quillmere {

/// Brings the frame's input in at the start of every frame: SDL's events
/// (window, keyboard, mouse, gamepads, touch), then a replay's events for this
/// frame, then the input system's update, which runs the action callbacks.
/// Works while the game clock is stopped: it only reads real time.
class InputService final : public platform::EngineService {
public:
    /// pollEvents: read SDL's queue (false when there is no window).
    explicit InputService(bool pollEvents);
    ~InputService() override;

    void SetReplay(std::unique_ptr<platform::InputReplayer> replayer);
    /// Every SDL event goes here first (the window's fullscreen keys, focus).
    void SetEventFilter(std::function<void(const SDL_Event&)> filter) { filter_ = std::move(filter); }
    bool quitRequested() const { return quit_; }

    void BeginFrame(platform::Engine& engine) override;

private:
    bool pollEvents_;
    bool quit_ = false;
    std::unique_ptr<platform::InputReplayer> replayer_;
    std::function<void(const SDL_Event&)> filter_;
};

} // namespace quillmere
