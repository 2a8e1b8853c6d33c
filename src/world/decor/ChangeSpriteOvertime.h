#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <cstddef>
#include <vector>

namespace quillmere {

/// Steps the object's sprite renderer through `sprites`, one every `delay`
/// seconds of game time (the first change shows element 1, after the last
/// comes the first).
class ChangeSpriteOvertime final : public platform::Component {
public:
    float delay = 0.2f;
    std::vector<platform::AssetRef<platform::Sprite>> sprites;

    static void Describe(platform::FieldSet<ChangeSpriteOvertime>& f);

    /// Shows the next sprite.
    void Change();

protected:
    void Update() override;

private:
    float timer_ = 0.0f;
    std::size_t index_ = 0;
};

} // namespace quillmere
