#pragma once

#include <functional>

namespace quillmere::platform {

/// Gamepad rumble. A pulse goes to every open game controller that can
/// rumble (SDL's rumble); pads without motors, keyboards and touch screens
/// get nothing, and nothing fails. Tests put a sink of their own in place
/// of SDL to see what was asked for.
class Rumble final {
public:
    /// One pulse: motor strengths 0..1 (low: the heavy motor, high: the
    /// light one) for a time in real seconds. A new pulse replaces the one
    /// running, as SDL does.
    struct Pulse {
        float low = 0.0f;
        float high = 0.0f;
        float seconds = 0.0f;
    };
    using Sink = std::function<void(const Pulse&)>;

    static void Play(const Pulse& pulse);
    /// Sends pulses to sink instead of the controllers; an empty sink
    /// brings SDL back.
    static void SetSink(Sink sink);

private:
    static void ToControllers(const Pulse& pulse);
};

} // namespace quillmere::platform
