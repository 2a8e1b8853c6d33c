/*
 * Plays a clip full-screen on an overlay layer. Update advances a clock, and Draw, called back by
 * Graphics, picks the picture from that clock, so a slow frame skips pictures and does not slow
 * the film. The layer is added in OnEnable and removed in OnDisable or the destructor. Playing and
 * paused are never both set, and with neither set nothing is drawn.
 */
#include "platform/anim/VideoPlayer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/AssetManager.h"
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace quillmere::platform {

void VideoPlayer::Describe(FieldSet<VideoPlayer>& f) {
    f.Add("clip", &VideoPlayer::clip).Add("playOnAwake", &VideoPlayer::playOnAwake);
    f.Add("isLooping", &VideoPlayer::isLooping).Add("unscaledTime", &VideoPlayer::unscaledTime);
    f.Add("overlayOrder", &VideoPlayer::overlayOrder);
}

// A copy starts a fresh life: configured fields only.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), clip(other.clip), playOnAwake(other.playOnAwake), isLooping(other.isLooping),
      unscaledTime(other.unscaledTime), overlayOrder(other.overlayOrder) {}

VideoPlayer::~VideoPlayer() {
    // The stored pointer is compared before use, because the Graphics that gave the layer may no
    // longer be the current one.
    if (graphics_ && graphics_ == Graphics::Current()) graphics_->RemoveOverlayLayer(layer_);
}

// Rewinds but leaves the playing and paused flags alone, so a swap during play carries on with the
// new clip from its start.
void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> newClip) {
    clip.name = newClip ? newClip->name() : std::string();
    clip.asset = std::move(newClip);
    time_ = 0.0;
}

void VideoPlayer::Awake() {
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnEnable() {
    Graphics* graphics = Graphics::Current();
    if (!graphics || graphics_) return;
    graphics_ = graphics;
    // The layer's callback holds a handle and not this, so it draws nothing if the player is gone.
    Handle<VideoPlayer> self = handle<VideoPlayer>();
    layer_ = graphics->AddOverlayLayer(overlayOrder, [self](Graphics& g) {
        if (VideoPlayer* player = self.get()) player->Draw(g);
    });
}

void VideoPlayer::OnDisable() {
    if (graphics_ && graphics_ == Graphics::Current()) graphics_->RemoveOverlayLayer(layer_);
    graphics_ = nullptr;
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Error("VideoPlayer on '" + gameObject().name() + "' has no clip to play");
        return;
    }
    // Resuming after Pause keeps the position; Play during playback starts over.
    if (!paused_) time_ = 0.0;
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

std::size_t VideoPlayer::frame() const { return clip ? clip->FrameAt(time_) : 0; }

void VideoPlayer::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void VideoPlayer::Advance(double dt) {
    if (!playing_ || !clip || !(dt > 0.0)) return;
    time_ += dt;
    const double length = clip->length();
    if (time_ < length) return;
    if (isLooping && length > 0.0) {
        // A 2 s clip at 1.95 s with a step of 0.1 wraps to 0.05. A step spanning several lengths
        // still fires the event once.
        time_ = std::fmod(time_, length);
    } else {
        // Resting at the end keeps frame() on the last picture, though Draw stops showing it once
        // playing is off.
        time_ = length;
        playing_ = false;
    }
    // Runs last, so a handler that calls Play, Stop or SetClip has the final say over the state.
    loopPointReached.Invoke(*this);
}

void VideoPlayer::Draw(Graphics& graphics) {
    if ((!playing_ && !paused_) || !clip || !isActiveAndEnabled()) return;
    const glm::ivec2 screen = graphics.logicalSize();
    // Filled before the picture is fetched, so the scene stays covered even when the picture is
    // missing.
    graphics.FillRect(SDL_FRect{0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)},
                      glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    std::shared_ptr<Texture> picture = AssetManager::Instance().GetTexture(clip->frame(frame()));
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    SDL_Texture* texture = graphics.TextureFor(*picture);
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The largest size that fits, keeping the picture's shape; bars are black.
    const float scale = std::min(static_cast<float>(screen.x) / static_cast<float>(picture->width()),
                                 static_cast<float>(screen.y) / static_cast<float>(picture->height()));
    const float w = static_cast<float>(picture->width()) * scale;
    const float h = static_cast<float>(picture->height()) * scale;
    // Half the leftover goes to each side: 160x90 on a 320x240 screen scales by 2 to 320x180, with
    // bars of 30 above and below.
    const SDL_FRect dest{(static_cast<float>(screen.x) - w) * 0.5f, (static_cast<float>(screen.y) - h) * 0.5f, w, h};
    graphics.DrawTexture(texture, dest, glm::vec4(1.0f));
}

} // namespace quillmere::platform
