/*
 * Reads and writes the player's access settings straight through the preferences store and keeps
 * no copy, so a getter returns what was last stored. Brightness and interface size are checked on
 * the way in and again on the way out, since a stored number may be out of range or not on offer.
 * These two also go to the frame and the canvases, from their setters and from ApplyStored.
 */
#include "shell/AccessOptions.h"

#include "platform/PrefsStore.h"
#include "platform/render/FrameBrightness.h"
#include "platform/ui/Canvas.h"
#include "progress/Data.h"
#include "shell/VisualEffects.h"

#include <algorithm>

namespace quillmere {
namespace {

platform::PrefsStore& Store() { return platform::PrefsStore::Instance(); }

// Exact matches only: 110 is refused although it lies between two offered sizes.
bool Offered(int percent) {
    return std::find(AccessOptions::kTextSizes.begin(), AccessOptions::kTextSizes.end(), percent) !=
           AccessOptions::kTextSizes.end();
}

// Percent to factor: 125 becomes 1.25.
void ApplyTextSize(int percent) { platform::Canvas::SetInterfaceScale(static_cast<float>(percent) / 100.0f); }

} // namespace

void AccessOptions::ApplyStored() {
    platform::FrameBrightness::Set(brightness());
    ApplyTextSize(textSize());
}

bool AccessOptions::captions() { return Store().GetInt(kCaptionsKey, 0) != 0; }

void AccessOptions::SetCaptions(bool on) {
    Store().SetInt(kCaptionsKey, on ? 1 : 0);
    Flush();
}

float AccessOptions::brightness() {
    return std::clamp(Store().GetFloat(kBrightnessKey, platform::FrameBrightness::kNeutral), 0.0f, 1.0f);
}

void AccessOptions::SetBrightness(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    Store().SetFloat(kBrightnessKey, v);
    platform::FrameBrightness::Set(v);
}

int AccessOptions::textSize() {
    const int stored = Store().GetInt(kTextSizeKey, kTextSizes.front());
    return Offered(stored) ? stored : kTextSizes.front();
}

void AccessOptions::SetTextSize(int percent) {
    // A size not on offer becomes the first one before it is stored, so the stored and the applied
    // size agree.
    const int size = Offered(percent) ? percent : kTextSizes.front();
    Store().SetInt(kTextSizeKey, size);
    ApplyTextSize(size);
    Flush();
}

int AccessOptions::NextTextSize(int percent) {
    const auto at = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
    // 100 gives 125 and 125 gives 150; 150, or a size not in the list, gives 100. The test of at
    // itself comes first, as at + 1 may not be formed from the end.
    if (at == kTextSizes.end() || at + 1 == kTextSizes.end()) return kTextSizes.front();
    return *(at + 1);
}

bool AccessOptions::rumble() { return Store().GetInt(kRumbleKey, 1) != 0; }

void AccessOptions::SetRumble(bool on) {
    Store().SetInt(kRumbleKey, on ? 1 : 0);
    Flush();
}

void AccessOptions::SetReduceFlashes(bool reduce) {
    VisualEffects::SetReduceFlashes(reduce);
    Data::SetBool(VisualEffects::kReduceFlashesKey, reduce);
    Flush();
}

// A key that was never written reads as 0, so its screen counts as not yet seen.
bool AccessOptions::Seen(const char* key) { return Store().GetInt(key, 0) != 0; }

void AccessOptions::MarkSeen(const char* key) {
    Store().SetInt(key, 1);
    Flush();
}

void AccessOptions::Flush() { Store().Flush(); }

} // namespace quillmere
