/*
 * Ends the intro by one of two routes: Start drops it at once when it was seen or has no video,
 * otherwise the video's loop point does. Both reach Remove, which records the viewing and destroys
 * the object.
 */
#include "shell/IntroPlayer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/Settings.h"

namespace quillmere {

void IntroPlayer::Describe(platform::FieldSet<IntroPlayer>& f) { f.Add("videoPlayer", &IntroPlayer::videoPlayer); }

void IntroPlayer::Start() {
    if (!videoPlayer) videoPlayer.Set(gameObject().GetComponentInChildren<platform::VideoPlayer>(true));
    if (Settings::PlayerIntro || !videoPlayer) {
        if (videoPlayer) videoPlayer->Stop();
        Remove();
        return;
    }
    platform::Handle<IntroPlayer> self = handle<IntroPlayer>();
    // The capture is a handle and not this, so an event arriving after the component is gone does
    // nothing.
    videoPlayer->loopPointReached += [self](platform::VideoPlayer& video) {
        if (IntroPlayer* intro = self.get()) intro->Dispose(video);
    };
}

void IntroPlayer::Dispose(platform::VideoPlayer&) { Remove(); }

void IntroPlayer::Remove() {
    if (disposed_) return;
    disposed_ = true;
    Settings::PlayerIntro = true;
    platform::Engine::Current().Destroy(gameObject());
}

} // namespace quillmere
