#pragma once

namespace quillmere::platform {

class Graphics;

/// The player's brightness, applied to the finished frame (world, lights and
/// interface) as its very last step before it is shown. It is a curve on the
/// frame's colours that keeps their order: what is darker stays darker, so a
/// dark room stays dark beside a lit one at every setting. The light map and
/// everything drawn before this step never see it.
///
/// value 0.5 is the frame as drawn; below it the frame is scaled down (to
/// kDarkest at 0), above it blacks are lifted (by up to kMaxLift at 1).
class FrameBrightness final {
public:
    static constexpr float kNeutral = 0.5f;
    static constexpr float kDarkest = 0.6f;
    static constexpr float kMaxLift = 0.22f;

    static void Set(float value);
    static float value() { return value_; }

    /// Applies the curve to the frame Graphics is drawing (its frame target
    /// must be current); nothing at kNeutral.
    static void Apply(Graphics& graphics);

    /// The curve on one channel value 0..1, as Apply draws it (tests, tools).
    static float Curve(float channel, float value);

private:
    static inline float value_ = kNeutral;
};

} // namespace quillmere::platform
