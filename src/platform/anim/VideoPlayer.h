#pragma once

#include "platform/Component.h"
#include "platform/anim/AnimCallbackList.h"
#include "platform/anim/VideoClip.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <memory>

namespace quillmere::platform {

class Graphics;

/// Plays a VideoClip full-screen over everything else (letterboxed on black,
/// nearest-neighbour) while it plays. Without a Graphics (headless, tests)
/// the clock and the end event work the same and nothing is drawn.
///
/// The end of the clip (frameCount / fps seconds after Play) fires
/// loopPointReached once; a clip that does not loop then stops and is no
/// longer shown. A looping one starts over and fires at every end.
class VideoPlayer : public Component {
public:
    AssetRef<VideoClip> clip;
    /// Starts playing when the object is first enabled.
    bool playOnAwake = true;
    bool isLooping = false;
    /// Plays on real time (the default: the intro plays whatever the game clock does).
    bool unscaledTime = true;
    /// Order among the overlay layers; above the game's UI by default.
    int overlayOrder = 1000;

    AnimCallbackList<VideoPlayer&> loopPointReached;

    static void Describe(FieldSet<VideoPlayer>& f);

    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer& other);
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    ~VideoPlayer() override;

    void SetClip(std::shared_ptr<const VideoClip> clip);
    /// Starts from the beginning, or goes on after Pause.
    void Play();
    void Pause();
    /// Back to the start, not playing, not shown.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    /// Seconds since the clip started.
    double time() const { return time_; }
    /// The frame shown now.
    std::size_t frame() const;

    /// Advances the clip by dt seconds (Update calls it with the frame time).
    void Advance(double dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Draw(Graphics& graphics);

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    Graphics* graphics_ = nullptr; ///< where the overlay layer was added
    int layer_ = 0;
};

} // namespace quillmere::platform
