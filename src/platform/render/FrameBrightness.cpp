#include "platform/render/FrameBrightness.h"

#include "platform/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace quillmere::platform {
namespace {

/// The curve is out = in x gain + lift, with gain + lift <= 1 so white
/// never goes past white: below neutral a plain darkening, above it the
/// "screen" of a grey (in + lift x (1 - in)), which lifts blacks most and
/// leaves white where it is.
struct Curve {
    float gain = 1.0f;
    float lift = 0.0f;
};

Curve For(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (v <= FrameBrightness::kNeutral) {
        return {FrameBrightness::kDarkest + (1.0f - FrameBrightness::kDarkest) * (v / FrameBrightness::kNeutral), 0.0f};
    }
    const float lift = FrameBrightness::kMaxLift * (v - FrameBrightness::kNeutral) / (1.0f - FrameBrightness::kNeutral);
    return {1.0f - lift, lift};
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

void FrameBrightness::Set(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

float FrameBrightness::Curve(float channel, float value) {
    const auto curve = For(value);
    return std::clamp(channel, 0.0f, 1.0f) * curve.gain + curve.lift;
}

void FrameBrightness::Apply(Graphics& graphics) {
    SDL_Renderer* renderer = graphics.renderer();
    const auto curve = For(value_);
    if (!renderer || (curve.gain >= 1.0f && curve.lift <= 0.0f)) return;
    // Two fills with blend modes every SDL renderer has (the software one
    // included): a multiply by the gain, then an add of the lift.
    const SDL_Rect all{0, 0, Graphics::kLogicalWidth, Graphics::kLogicalHeight};
    SDL_BlendMode was = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &was);
    if (curve.gain < 1.0f) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
        const Uint8 g = Byte(curve.gain);
        SDL_SetRenderDrawColor(renderer, g, g, g, 255);
        SDL_RenderFillRect(renderer, &all);
    }
    if (curve.lift > 0.0f) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
        const Uint8 l = Byte(curve.lift);
        SDL_SetRenderDrawColor(renderer, l, l, l, 255);
        SDL_RenderFillRect(renderer, &all);
    }
    SDL_SetRenderDrawBlendMode(renderer, was);
}

} // namespace quillmere::platform
