/*
 * Feeds one frame's input into the shared input system: live events first, then replayed ones,
 * closed by an update on real time.
 */
#include "app/InputService.h"

#include "platform/input/InputReplayer.h"
#include "platform/input/InputSystem.h"

#include <SDL.h>

namespace quillmere {

using platform::InputSystem;

InputService::InputService(bool pollEvents) : pollEvents_(pollEvents) {}

// Defined here because the unique_ptr's deleter needs InputReplayer complete, and the header only
// declares it.
InputService::~InputService() = default;

void InputService::SetReplay(std::unique_ptr<platform::InputReplayer> replayer) { replayer_ = std::move(replayer); }

void InputService::BeginFrame(platform::Engine& engine) {
    InputSystem& input = InputSystem::Instance();
    input.BeginFrame(engine.frameCount());
    if (pollEvents_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // A quit event is not swallowed: it still reaches the filter and the input system, and
            // the queue is drained to its end.
            if (event.type == SDL_QUIT) {
                quit_ = true;
                engine.RequestQuit();
            }
            if (filter_) filter_(event);
            input.HandleSdlEvent(event);
        }
    }
    if (replayer_) replayer_->FeedFrame(engine.frameCount(), input);
    input.Update(engine.clock().realtime());
}

} // namespace quillmere
