#pragma once

#include "platform/ui/UiGraphic.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace quillmere::platform {

class Texture;

/// Where a text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A text label drawn with the UI font. fontSize is in canvas pixels; with
/// wrap, lines break at the rectangle's width. The rendered picture is kept
/// until the text, the size, the width or the alignment changes.
class Text final : public UiGraphic {
public:
    std::string text;
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;

    static void Describe(FieldSet<Text>& f);

    void SetText(std::string value) { text = std::move(value); }
    /// The size the text takes at a wrap width (0: no wrap), canvas pixels;
    /// zero when there is no font.
    glm::vec2 Measure(float wrapWidth = 0.0f) const;
    /// How often the picture was rendered (for tests of the cache).
    int renderCount() const { return renderCount_; }

    void Draw(Graphics& graphics, const Canvas& canvas, const SDL_FRect& dest) override;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool operator==(const Key&) const = default;
    };

    void Render(const Key& key);

    /// The last Measure: what it measured and the answer.
    struct Measured {
        std::string text;
        int fontSize = -1;
        float wrapWidth = -1.0f;
        glm::vec2 size{0.0f, 0.0f};
    };

    Key renderedKey_;
    std::shared_ptr<Texture> rendered_;
    int renderCount_ = 0;
    mutable Measured measured_;
};

} // namespace quillmere::platform

template <>
struct quillmere::platform::EnumNames<quillmere::platform::TextAlignment> {
    using A = TextAlignment;
    static constexpr std::array values{std::pair{"topLeft", A::TopLeft},       std::pair{"top", A::Top},
                                       std::pair{"topRight", A::TopRight},     std::pair{"left", A::Left},
                                       std::pair{"center", A::Center},         std::pair{"right", A::Right},
                                       std::pair{"bottomLeft", A::BottomLeft}, std::pair{"bottom", A::Bottom},
                                       std::pair{"bottomRight", A::BottomRight}};
};
