#pragma once

#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiGraphic.h"

#include <array>
#include <utility>

namespace quillmere::platform {

/// How much of an image shows when fillAmount is below 1.
enum class FillMethod { None, Horizontal, Vertical, Radial };

/// A sprite (or, without one, a plain rectangle of its colour) in the
/// element's rectangle. `sliced` draws it nine-sliced with corners of
/// `border` texture pixels; `preserveAspect` fits it without stretching;
/// fillAmount (0..1) shows a part of it: from the left, from the bottom, or
/// clockwise from the top for a cooldown ring.
class Image final : public UiGraphic {
public:
    AssetRef<Sprite> sprite;
    bool sliced = false;
    int border = 4;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    static void Describe(FieldSet<Image>& f);

    void SetSprite(std::shared_ptr<const Sprite> picture);
    /// The rectangle the picture covers inside dest (preserveAspect fits it).
    SDL_FRect PictureRect(const SDL_FRect& dest) const;

    void Draw(Graphics& graphics, const Canvas& canvas, const SDL_FRect& dest) override;

private:
    void DrawFilled(Graphics& graphics, const SDL_FRect& dest, const glm::vec4& color, float amount);
    void DrawRadial(Graphics& graphics, const SDL_FRect& dest, const glm::vec4& color, float amount);
};

} // namespace quillmere::platform

template <>
struct quillmere::platform::EnumNames<quillmere::platform::FillMethod> {
    static constexpr std::array values{std::pair{"none", FillMethod::None}, std::pair{"horizontal", FillMethod::Horizontal},
                                       std::pair{"vertical", FillMethod::Vertical}, std::pair{"radial", FillMethod::Radial}};
};
