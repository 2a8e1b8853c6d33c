#pragma once

#include "platform/Engine.h"
#include "platform/render/LightMap.h"

#include <vector>

namespace quillmere::platform {

class FrameStats;
class Graphics;
class SpriteRenderer;

/// Draws the frame at the end of every engine frame, after the cameras have
/// moved: clear, the world's sprites through the main camera (the active
/// and the persistent scene: whatever is live), the light map over them,
/// the overlay layers (UI canvases) in order, the final step over the whole
/// finished frame (FinishFrame: the player's brightness), then present.
/// Without Graphics (headless runs, most tests) it does nothing.
class RenderService final : public EngineService {
public:
    struct Counts {
        int sprites = 0; ///< sprites drawn (in view)
        int lights = 0;  ///< lights drawn (in view)
    };

    void EndFrame(Engine& engine) override;
    /// Draws one frame on graphics now (EndFrame does this on Graphics::Current()).
    void Render(Graphics& graphics);

    /// Drawing times go there (not owned; null: none).
    void SetStats(FrameStats* stats) { stats_ = stats; }
    /// Lighting off shows the world at full brightness (debugging, tools).
    void SetLighting(bool on) { lighting_ = on; }
    /// Present off leaves the frame unshown (tests and benchmarks read it back).
    void SetPresent(bool on) { present_ = on; }

    const Counts& lastCounts() const { return counts_; }
    /// The last Render, from clearing to the frame shown (presenting included).
    double lastDrawSeconds() const { return lastDrawSeconds_; }
    /// The part of it Present took (with vsync: mostly the wait for the display).
    double lastPresentSeconds() const { return lastPresentSeconds_; }
    LightMap& lightMap() { return lightMap_; }

private:
    /// Draws the lit sprites, or with `unlit` those drawn over the light map.
    int DrawSprites(Graphics& graphics, const ViewTransform& view, bool unlit);
    /// The last step of every frame, over the finished picture, just before
    /// it is shown: the one place for an adjustment of the whole frame.
    void FinishFrame(Graphics& graphics);

    LightMap lightMap_;
    std::vector<SpriteRenderer*> order_;
    FrameStats* stats_ = nullptr;
    Counts counts_;
    double lastDrawSeconds_ = 0.0;
    double lastPresentSeconds_ = 0.0;
    bool lighting_ = true;
    bool present_ = true;
};

} // namespace quillmere::platform
