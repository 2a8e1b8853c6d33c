#include "platform/ui/Text.h"

#include "platform/render/Graphics.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiRect.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace quillmere::platform {

namespace {
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }

/// The blank above the highest glyph of a text and below its lowest in the
/// picture of a line of the font (pixels).
glm::vec2 MarginsOf(TTF_Font* font, const std::string& text) {
    int highest = 0, lowest = 0;
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        // One UTF-8 sequence.
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        Uint32 code = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (code <= ' ' || TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        highest = any ? std::max(highest, maxy) : maxy;
        lowest = any ? std::min(lowest, miny) : miny;
        any = true;
    }
    if (!any) return {0.0f, 0.0f};
    return {static_cast<float>(std::max(0, TTF_FontAscent(font) - highest)),
            static_cast<float>(std::max(0, lowest - TTF_FontDescent(font)))};
}

/// The glyphs a line of any text is centred by, so that labels side by side
/// share their baseline: a capital and a descender.
constexpr const char* kReferenceGlyphs = "Hg";
} // namespace

void Text::Describe(FieldSet<Text>& f) {
    DescribeGraphic(f);
    f.Add("text", &Text::text).Add("fontSize", &Text::fontSize).Add("alignment", &Text::alignment).Add("wrap", &Text::wrap);
}

glm::vec2 Text::Measure(float wrapWidth) const {
    // Grown past its canvas's scale, a text takes the room it draws in (a
    // key hint beside it moves along).
    int pixelSize = fontSize;
    float scale = 1.0f;
    if (const UiRect* r = rect()) {
        if (const Canvas* canvas = r->canvas(); canvas && GrowsOn(*canvas)) {
            pixelSize = DrawnPixelSize(*canvas, canvas->CanvasToLogical(r->ScreenRect()));
            scale = canvas->scaleFactor();
        }
    }
    return MeasureScaled(pixelSize, scale, wrapWidth);
}

glm::vec2 Text::MeasureWhole(float wrapWidth) const {
    if (const UiRect* r = rect()) {
        if (const Canvas* canvas = r->canvas(); canvas && GrowsOn(*canvas)) {
            return MeasureScaled(WholePixelSize(*canvas), canvas->scaleFactor(), wrapWidth);
        }
    }
    return MeasureScaled(fontSize, 1.0f, wrapWidth);
}

glm::vec2 Text::MeasureScaled(int pixelSize, float scale, float wrapWidth) const {
    // Layout asks every frame; a wrapped text is measured by rendering it, so
    // the last answer is kept until the text, the size or the width changes.
    if (measured_.fontSize == pixelSize && measured_.scale == scale && measured_.wrapWidth == wrapWidth &&
        measured_.text == text) {
        return measured_.size;
    }
    if (!FontLibrary::Instance().Get(pixelSize) || text.empty() || scale <= 0.0f) return {0.0f, 0.0f};
    const int wrapAt = wrapWidth > 0.0f ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    const glm::vec2 size = MeasureAt(pixelSize, wrapAt) / scale;
    measured_ = {text, pixelSize, scale, wrapWidth, size};
    return size;
}

glm::vec2 Text::MeasureAt(int pixelSize, int wrapWidth) const {
    TTF_Font* font = FontLibrary::Instance().Get(pixelSize);
    if (!font || text.empty()) return {0.0f, 0.0f};
    if (wrapWidth > 0) {
        // The font is shared by every text of its size and keeps the line
        // alignment the last one drew with; centred or right-aligned, SDL_ttf
        // makes the picture as wide as the wrap width. Measured left-aligned,
        // it is as wide as the longest line, whatever was drawn before.
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (!surface) return {0.0f, 0.0f};
        const glm::vec2 size(surface->w, surface->h);
        SDL_FreeSurface(surface);
        return size;
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Text::Boost(const Canvas& canvas) {
    if (canvas.worldSpace || !canvas.followsInterfaceScale || canvas.interfaceFactor() <= 0.0f) return 1.0f;
    return std::max(1.0f, Canvas::interfaceScale() / canvas.interfaceFactor());
}

int Text::OwnPixelSize(const Canvas& canvas) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvas.scaleFactor())));
}

int Text::WholePixelSize(const Canvas& canvas) const {
    if (covered_) return OwnPixelSize(canvas);
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * canvas.scaleFactor() * Boost(canvas))));
}

bool Text::GrowsOn(const Canvas& canvas) const { return WholePixelSize(canvas) > OwnPixelSize(canvas); }

int Text::WrapWidth(const SDL_FRect& dest) const { return wrap ? std::max(1, static_cast<int>(std::floor(dest.w))) : 0; }

bool Text::FitsAt(int pixelSize, int ownPixelSize, const SDL_FRect& room, const SDL_FRect& rect) const {
    const SDL_FRect ink = PlacedAt(pixelSize, room, pixelSize != ownPixelSize);
    const SDL_FRect own = PlacedAt(ownPixelSize, rect, false);
    // Half a pixel of slack: rounding never counts as spilling over.
    const float left = std::min(room.x, own.x) - 0.5f, top = std::min(room.y, own.y) - 0.5f;
    const float right = std::max(room.x + room.w, own.x + own.w) + 0.5f;
    const float bottom = std::max(room.y + room.h, own.y + own.h) + 0.5f;
    return ink.x >= left && ink.y >= top && ink.x + ink.w <= right && ink.y + ink.h <= bottom;
}

glm::vec2 Text::InkMargins(int pixelSize) const {
    if (inkedSize_ == pixelSize && inkedText_ == text) return inked_;
    TTF_Font* font = FontLibrary::Instance().Get(pixelSize);
    if (!font) return {0.0f, 0.0f};
    inked_ = MarginsOf(font, text);
    inkedText_ = text;
    inkedSize_ = pixelSize;
    return inked_;
}

SDL_FRect Text::RoomIn(const Canvas& canvas, const SDL_FRect& dest) const {
    if (!GrowsOn(canvas)) return dest;
    const float s = canvas.scaleFactor();
    return SDL_FRect{dest.x - room_.x * s, dest.y - room_.y * s, dest.w + (room_.x + room_.z) * s,
                     dest.h + (room_.y + room_.w) * s};
}

SDL_FRect Text::PlacedAt(int pixelSize, const SDL_FRect& room, bool grown) const {
    return PlacedIn(MeasureAt(pixelSize, WrapWidth(room)), pixelSize, room, grown);
}

SDL_FRect Text::PlacedIn(glm::vec2 size, int pixelSize, const SDL_FRect& room, bool grown) const {
    const glm::vec2 blank = size.y > 0.0f ? InkMargins(pixelSize) : glm::vec2(0.0f);
    const float ink = std::max(0.0f, size.y - blank.x - blank.y);
    const float x = room.x + (room.w - size.x) * 0.5f * static_cast<float>(Column(alignment));
    float y = room.y + (room.h - size.y) * 0.5f * static_cast<float>(Row(alignment));
    if (grown && Row(alignment) == 1 && size.y > 0.0f) {
        TTF_Font* font = FontLibrary::Instance().Get(pixelSize);
        const glm::vec2 line = font ? MarginsOf(font, kReferenceGlyphs) : glm::vec2(0.0f);
        y = room.y + (room.h - (size.y - line.x - line.y)) * 0.5f - line.x;
    }
    return SDL_FRect{std::round(x), std::round(y) + blank.x, size.x, ink};
}

int Text::DrawnPixelSize(const Canvas& canvas, const SDL_FRect& rect) const {
    const int own = OwnPixelSize(canvas);
    const int whole = WholePixelSize(canvas);
    if (whole <= own) return own; // the canvas took the whole size: as laid out
    const SDL_FRect dest = RoomIn(canvas, rect);
    const Fitted& f = fitted_;
    if (f.whole == whole && f.own == own && f.width == dest.w && f.height == dest.h && f.text == text) return f.size;
    int size = whole;
    if (!FitsAt(whole, own, dest, rect)) {
        // Larger sizes only take more room: halve the gap between the own
        // size (which always fits, as authored) and the whole one.
        int low = own, high = whole;
        while (high - low > 1) {
            const int mid = (low + high) / 2;
            (FitsAt(mid, own, dest, rect) ? low : high) = mid;
        }
        size = low;
    }
    fitted_ = {text, whole, own, dest.w, dest.h, size};
    return size;
}

void Text::Render(const Key& key) {
    renderedKey_ = key;
    rendered_.reset();
    ++renderCount_;
    TTF_Font* font = FontLibrary::Instance().Get(key.pixelSize);
    if (!font || key.text.empty()) return;
    const int column = Column(key.alignment);
    TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = key.wrapWidth > 0
                               ? TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrapWidth))
                               : TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
    rendered_ = Texture::FromSurface(surface, "text:" + key.text.substr(0, 32));
}

void Text::Draw(Graphics& graphics, const Canvas& canvas, const SDL_FRect& dest) {
    if (text.empty()) return;
    const SDL_FRect room = RoomIn(canvas, dest);
    Key key{text, DrawnPixelSize(canvas, dest), WrapWidth(room), alignment};
    if (!(key == renderedKey_) || renderCount_ == 0) Render(key);
    if (!rendered_) return;
    const float w = static_cast<float>(rendered_->width());
    const float h = static_cast<float>(rendered_->height());
    float x = room.x + (room.w - w) * 0.5f * static_cast<float>(Column(alignment));
    float y = room.y + (room.h - h) * 0.5f * static_cast<float>(Row(alignment));
    if (key.pixelSize != OwnPixelSize(canvas)) {
        const SDL_FRect ink = PlacedIn({w, h}, key.pixelSize, room, true);
        x = ink.x;
        y = ink.y - InkMargins(key.pixelSize).x;
    }
    graphics.DrawTexture(graphics.TextureFor(*rendered_), SDL_FRect{std::round(x), std::round(y), w, h}, DrawColor());
}

} // namespace quillmere::platform
