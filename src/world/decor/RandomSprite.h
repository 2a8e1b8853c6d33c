#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <vector>

namespace quillmere {

/// Puts one random sprite of `sprites` on the object when it is created: on
/// its interface image with `image`, else on its sprite renderer.
class RandomSprite final : public platform::Component {
public:
    std::vector<platform::AssetRef<platform::Sprite>> sprites;
    bool image = false;

    static void Describe(platform::FieldSet<RandomSprite>& f);

protected:
    void Awake() override;
};

} // namespace quillmere
