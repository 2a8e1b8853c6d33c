/*
 * Turns a rumble pulse into SDL motor calls, or into a call of the sink when one is set. Play
 * chooses at each call, from a single sink shared by the whole process.
 */
#include "platform/input/Rumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillmere::platform {
namespace {

Rumble::Sink& CurrentSink() {
    static Rumble::Sink sink;
    return sink;
}

// Maps 0..1 onto SDL's 16-bit range, clamping first so that the cast cannot wrap: 0.5 gives 32768,
// 1.5 gives 65535.
Uint16 Motor(float strength) { return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f)); }

} // namespace

void Rumble::Play(const Pulse& pulse) {
    if (pulse.seconds <= 0.0f) return;
    if (const Sink& sink = CurrentSink()) {
        sink(pulse);
        return;
    }
    ToControllers(pulse);
}

void Rumble::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Rumble::ToControllers(const Pulse& pulse) {
    // Headless runs and tests never start SDL's controller support.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // Capped at ten seconds; 0.25 becomes 250 ms.
    const Uint32 ms = static_cast<Uint32>(std::lround(std::min(pulse.seconds, 10.0f) * 1000.0f));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Only the pads the game opened; SDL answers null for the others.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad || !SDL_GameControllerHasRumble(pad)) continue;
        SDL_GameControllerRumble(pad, Motor(pulse.low), Motor(pulse.high), ms);
    }
}

} // namespace quillmere::platform
