#pragma once

#include <array>

namespace quillmere {

/// The player's access options, each under its own key of the preferences
/// store: captions, brightness, the interface size and gamepad rumble, and
/// whether the first-launch screens (the photosensitivity notice and the
/// brightness check) have been seen. Every setter stores the value, flushes
/// it and applies it at once; ApplyStored applies the stored ones at launch.
class AccessOptions final {
public:
    static constexpr const char* kCaptionsKey = "captions";
    static constexpr const char* kBrightnessKey = "brightness";
    static constexpr const char* kTextSizeKey = "textSize";
    static constexpr const char* kRumbleKey = "rumble";
    static constexpr const char* kNoticeSeenKey = "photosensitivityNoticeSeen";
    static constexpr const char* kBrightnessCheckedKey = "brightnessChecked";

    /// The interface sizes offered, in percent; the first is the default.
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    /// Brightness and interface size from the store to the renderer and the
    /// canvases (every scene calls it as it starts; cheap).
    static void ApplyStored();

    /// Captions of warning sounds; off by default.
    static bool captions();
    static void SetCaptions(bool on);

    /// 0..1, 0.5 the frame as drawn (see platform::FrameBrightness).
    static float brightness();
    /// Applies at once; stored without a flush (a slider moves it every
    /// frame of a drag): call Flush when the player lets go or leaves.
    static void SetBrightness(float value);

    /// Percent, one of kTextSizes (a stored value that is not one reads as 100).
    static int textSize();
    static void SetTextSize(int percent);
    /// The size after percent, round to the first.
    static int NextTextSize(int percent);

    /// Rumble on gamepads; on by default.
    static bool rumble();
    static void SetRumble(bool on);

    /// "Reduce flashes and shakes" (VisualEffects), stored and flushed.
    static void SetReduceFlashes(bool reduce);

    /// A first-launch screen has been seen (kNoticeSeenKey, kBrightnessCheckedKey).
    static bool Seen(const char* key);
    static void MarkSeen(const char* key);

    static void Flush();
};

} // namespace quillmere
