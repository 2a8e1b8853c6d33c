#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <cstddef>
#include <vector>

namespace quillmere::platform {
class Image;
}

namespace quillmere {

/// An interface image that a button steps through `sprites` (after the last
/// comes the first), with an optional click sound at a random pitch.
class SpriteCheckbox final : public platform::Component {
public:
    std::vector<platform::AssetRef<platform::Sprite>> sprites;
    platform::AssetRef<platform::AudioClip> sound;

    static void Describe(platform::FieldSet<SpriteCheckbox>& f);

    /// Shows the next sprite and plays the sound, if one is set.
    void Change();

protected:
    void Start() override;

private:
    platform::Image* image_ = nullptr;
    std::size_t index_ = 0;
};

} // namespace quillmere
