#pragma once

#include "platform/ui/UiGraphic.h"

#include <glm/vec4.hpp>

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
///
/// A text takes the player's whole interface size even where its canvas
/// cannot grow that far (a page that fills the screen at 100%): it grows the
/// rest of the way inside its rectangle and the room around it that nothing
/// else takes (see InterfaceFit), wrapping within it, and where even that
/// leaves too little room it takes the largest size that still fits.
class Text final : public UiGraphic {
public:
    std::string text;
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;

    static void Describe(FieldSet<Text>& f);

    void SetText(std::string value) { text = std::move(value); }
    /// The size the text takes at a wrap width (0: no wrap), canvas pixels,
    /// as drawn (grown past its canvas, see below); zero when there is no font.
    glm::vec2 Measure(float wrapWidth = 0.0f) const;
    /// The size the text takes at the whole interface size (canvas pixels):
    /// what a rectangle that follows its text (a key's cap) must give it,
    /// so that the room it gives never holds the text below the step.
    glm::vec2 MeasureWhole(float wrapWidth = 0.0f) const;
    /// The size the text takes at a font size in logical pixels, wrapped at
    /// a width (0: no wrap), in logical pixels; zero when there is no font.
    glm::vec2 MeasureAt(int pixelSize, int wrapWidth) const;

    /// How much larger than its canvas's scale the texts on a canvas draw:
    /// the part of the player's interface size the canvas does not take.
    static float Boost(const Canvas& canvas);
    /// The font size, in logical pixels, the text draws at into dest (its
    /// rectangle in logical pixels) on a canvas: the one of the whole
    /// interface size, or the largest below it at which the text takes no
    /// more room than dest gives (or than it takes at the canvas's scale).
    int DrawnPixelSize(const Canvas& canvas, const SDL_FRect& dest) const;
    /// The room the text may take beyond its rectangle while it draws larger
    /// than its canvas: canvas pixels on the left, top, right and bottom.
    void SetRoom(const glm::vec4& room) { room_ = room; }
    const glm::vec4& room() const { return room_; }
    /// A text that another element lies over as laid out (a label shown
    /// when a button hides) stays at its canvas's scale while covered.
    void SetCovered(bool covered) { covered_ = covered; }
    bool covered() const { return covered_; }
    /// dest (logical pixels) with the room around it on a canvas, while the
    /// text draws larger than the canvas; dest itself otherwise.
    SDL_FRect RoomIn(const Canvas& canvas, const SDL_FRect& dest) const;
    /// Where the ink of the text at a font size sits in a room (logical
    /// pixels): the width of its lines, and from the top of its highest
    /// glyph to the bottom of its lowest.
    /// A text grown past its canvas's scale centres its glyphs, not its
    /// lines, up and down: their blank above (room for accents) would
    /// otherwise push them out at the bottom.
    SDL_FRect PlacedAt(int pixelSize, const SDL_FRect& room, bool grown) const;

    /// The font size in logical pixels of the whole interface size.
    int WholePixelSize(const Canvas& canvas) const;
    /// The font size in logical pixels at the canvas's own scale.
    int OwnPixelSize(const Canvas& canvas) const;
    /// Whether the text draws larger than its canvas's scale (the canvas did
    /// not take the whole interface size).
    bool GrowsOn(const Canvas& canvas) const;
    /// The wrap width in logical pixels in a rectangle (0: no wrap).
    int WrapWidth(const SDL_FRect& dest) const;
    /// Whether the ink of the text at a font size stays inside its room, or
    /// no further outside it than at the own font size in its rectangle.
    bool FitsAt(int pixelSize, int ownPixelSize, const SDL_FRect& room, const SDL_FRect& rect) const;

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
    /// Measure at a font size in logical pixels on a canvas of a scale.
    glm::vec2 MeasureScaled(int pixelSize, float scale, float wrapWidth) const;
    /// The blank above the highest glyph and below the lowest in the
    /// picture of a line at a font size (logical pixels).
    glm::vec2 InkMargins(int pixelSize) const;
    /// PlacedAt for a picture of a known size.
    SDL_FRect PlacedIn(glm::vec2 size, int pixelSize, const SDL_FRect& room, bool grown) const;

    /// The last Measure: what it measured and the answer.
    struct Measured {
        std::string text;
        int fontSize = -1;
        float scale = 1.0f;
        float wrapWidth = -1.0f;
        glm::vec2 size{0.0f, 0.0f};
    };

    /// The last DrawnPixelSize: what it fitted and the answer.
    struct Fitted {
        std::string text;
        int whole = -1;
        int own = -1;
        float width = -1.0f;
        float height = -1.0f;
        int size = 0;
    };

    Key renderedKey_;
    std::shared_ptr<Texture> rendered_;
    int renderCount_ = 0;
    mutable Measured measured_;
    mutable Fitted fitted_;
    /// The last InkMargins: for which text and size, and the answer.
    mutable std::string inkedText_;
    mutable int inkedSize_ = -1;
    mutable glm::vec2 inked_{0.0f};
    glm::vec4 room_{0.0f};
    bool covered_ = false;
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
