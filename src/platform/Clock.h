#pragma once

#include <cstdint>

namespace quillmere::platform {

/// The engine's one clock. Game time is real time capped per frame and scaled
/// by the time scale; pause sets the scale to 0, which stops game time,
/// per-frame timers and physics steps, while real time and input go on.
class Clock final {
public:
    /// The fixed physics step, seconds of game time.
    static constexpr double kFixedStep = 0.02;

    /// Starts a new frame that took realDelta seconds of wall time.
    void BeginFrame(double realDelta);

    /// Seconds of game time of this frame (0 while the time scale is 0).
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    /// Seconds of wall time of this frame, not scaled, capped.
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    /// Game time since the engine started, seconds.
    double time() const { return gameTime_; }
    /// Wall time since the engine started, seconds (never scaled).
    double realtime() const { return realTime_; }
    std::uint64_t frameCount() const { return frame_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    /// The longest frame the game clock accepts, seconds (a stall of the
    /// window does not turn into a jump of game time).
    double maxFrameTime() const { return maxFrameTime_; }
    void SetMaxFrameTime(double seconds) { maxFrameTime_ = seconds; }

    /// How many fixed steps are due now; takes them out of the accumulator.
    int TakeFixedSteps();

    void Reset();

private:
    double deltaTime_ = 0.0;
    double unscaledDelta_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double maxFrameTime_ = 0.1;
    float timeScale_ = 1.0f;
    std::uint64_t frame_ = 0;
};

} // namespace quillmere::platform
