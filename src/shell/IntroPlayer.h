#pragma once

#include "platform/Component.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere {

/// Shows the intro film once per application run, then removes its object
/// (and everything under it). There is no skip: it ends when the film does.
class IntroPlayer final : public platform::Component {
public:
    platform::ComponentRef<platform::VideoPlayer> videoPlayer;

    static void Describe(platform::FieldSet<IntroPlayer>& f);

    /// The film ended (or was already seen): remember it and remove the intro.
    void Dispose(platform::VideoPlayer& video);

protected:
    void Start() override;

private:
    void Remove();
    bool disposed_ = false;
};

} // namespace quillmere
