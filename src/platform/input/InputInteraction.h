#pragma once

#include <cstdint>
#include <string_view>

namespace quillmere::platform {

/// The interaction of one binding: none (the action type decides) or a tap.
/// A tap starts at press and is performed when the press ends within
/// `duration` seconds of real time; held longer, it is canceled the moment the
/// duration passes.
struct InputInteraction final {
    enum class Kind : std::uint8_t { None, Tap };

    /// Default press point of buttons and taps (0..1 actuation).
    static constexpr float kDefaultPressPoint = 0.5f;
    /// A press ends below this share of the press point, so a trigger resting
    /// near the press point does not chatter.
    static constexpr float kReleaseShare = 0.75f;
    /// Longest press that still counts as a tap, seconds of real time.
    static constexpr float kDefaultTapTime = 0.2f;

    Kind kind = Kind::None;
    float duration = kDefaultTapTime;
    float pressPoint = kDefaultPressPoint;

    float releasePoint() const { return pressPoint * kReleaseShare; }

    /// Parses an interactions string as action sets write it: "" or "Tap" or
    /// "Tap(duration=0.3,pressPoint=0.6)". Throws InputSetupError with the
    /// reason for an unknown interaction or parameter, a bad number, or more
    /// than one interaction (the caller adds where it was found).
    static InputInteraction Parse(std::string_view text);
};

} // namespace quillmere::platform
