#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Light2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/type_precision.hpp>

#include <cstdint>
#include <string>
#include <vector>

/// A colour of four bytes, written in content as [r, g, b] or [r, g, b, a],
/// each 0 to 255 (alpha 255 when left out).
template <>
struct quillmere::platform::FieldCodec<glm::u8vec4> {
    static void Read(glm::u8vec4& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() < 3 || j.size() > 4) ctx.Fail("expected [r, g, b] or [r, g, b, a], each 0 to 255");
        glm::u8vec4 value(255);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255)
                ctx.Fail("expected whole numbers from 0 to 255");
            value[static_cast<glm::length_t>(i)] = static_cast<std::uint8_t>(j[i].get<int>());
        }
        out = value;
    }
};

namespace quillmere {

/// Shows one run value in the house as a coloured, glowing digit: the
/// sprite renderer draws the digit and the 2D light takes the same digit as
/// its cookie, in the same colour.
class Number final : public platform::Component {
public:
    /// One sprite per value: element v shows the value v.
    std::vector<platform::AssetRef<platform::Sprite>> sprites;
    glm::u8vec4 color{255, 255, 255, 255};
    /// The run value to show.
    std::string key;
    platform::ComponentRef<platform::SpriteRenderer> spriteRenderer;
    platform::ComponentRef<platform::Light2D> lightRenerer;
    /// The value shown.
    std::int32_t number = 0;

    static void Describe(platform::FieldSet<Number>& f);

    /// Draws the digit for `number` in `color`, on the image and as the
    /// light's cookie. A value without a sprite is logged and leaves the
    /// picture as it was.
    void Refresh();

protected:
    /// 0.1 s after it starts (for a number in a room: after the room is
    /// first entered) it reads its run value and draws it.
    void Start() override;

private:
    platform::Sequence ReadValue();
};

} // namespace quillmere
