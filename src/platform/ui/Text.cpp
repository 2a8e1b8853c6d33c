#include "platform/ui/Text.h"

#include "platform/render/Graphics.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace quillmere::platform {

namespace {
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }
} // namespace

void Text::Describe(FieldSet<Text>& f) {
    DescribeGraphic(f);
    f.Add("text", &Text::text).Add("fontSize", &Text::fontSize).Add("alignment", &Text::alignment).Add("wrap", &Text::wrap);
}

glm::vec2 Text::Measure(float wrapWidth) const {
    // Layout asks every frame; a wrapped text is measured by rendering it, so
    // the last answer is kept until the text, the size or the width changes.
    if (measured_.fontSize == fontSize && measured_.wrapWidth == wrapWidth && measured_.text == text) return measured_.size;
    TTF_Font* font = FontLibrary::Instance().Get(fontSize);
    if (!font || text.empty()) return {0.0f, 0.0f};
    glm::vec2 size(0.0f, 0.0f);
    if (wrapWidth > 0.0f) {
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
        if (!surface) return size;
        size = glm::vec2(surface->w, surface->h);
        SDL_FreeSurface(surface);
    } else {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    }
    measured_ = {text, fontSize, wrapWidth, size};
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
    const float scale = canvas.scaleFactor();
    Key key{text, std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale))),
            wrap ? std::max(1, static_cast<int>(std::floor(dest.w))) : 0, alignment};
    if (!(key == renderedKey_) || renderCount_ == 0) Render(key);
    if (!rendered_) return;
    const float w = static_cast<float>(rendered_->width());
    const float h = static_cast<float>(rendered_->height());
    const float x = dest.x + (dest.w - w) * 0.5f * static_cast<float>(Column(alignment));
    const float y = dest.y + (dest.h - h) * 0.5f * static_cast<float>(Row(alignment));
    graphics.DrawTexture(graphics.TextureFor(*rendered_), SDL_FRect{std::round(x), std::round(y), w, h}, DrawColor());
}

} // namespace quillmere::platform
