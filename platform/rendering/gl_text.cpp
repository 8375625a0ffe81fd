#include "platform/rendering/gl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace gl {

TextCache::TextCache(std::string fontPath) : path(std::move(fontPath))
{
    if (TTF_Init() != 0) {
        failure = std::string("text cannot be drawn: ") + TTF_GetError();
        return;
    }
    started = true;
}

TextCache::~TextCache()
{
    for (auto& [key, picture] : pictures) glDeleteTextures(1, &picture.texture);
    for (auto& [size, font] : fonts) {
        if (font) TTF_CloseFont(font);
    }
    if (started) TTF_Quit();
}

TTF_Font* TextCache::FontOf(int pixelSize, bool bold)
{
    const auto found = fonts.find({pixelSize, bold});
    if (found != fonts.end()) return found->second;
    TTF_Font* font = started ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (started && !font) failure = "the font " + path + " cannot be opened: " + TTF_GetError() + "; text is not drawn";
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts[{pixelSize, bold}] = font;   // a failure is remembered too, so it is tried once
    return font;
}

const TextCache::Picture* TextCache::Render(const std::string& text, int pixelSize, int column, int wrapWidth, bool bold)
{
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const Key key{text, pixelSize, column, wrapWidth, bold};
    if (auto found = pictures.find(key); found != pictures.end()) {
        found->second.lastUsedFrame = frame;
        return &found->second;
    }
    TTF_Font* font = FontOf(pixelSize, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                  : column == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                        static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!drawn) return nullptr;
    SDL_Surface* bytes = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!bytes) return nullptr;
    Picture picture;
    picture.width = bytes->w;
    picture.height = bytes->h;
    picture.lastUsedFrame = frame;
    glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bytes->pitch / 4);
    // Rows go up top-down: the first row lands at v = 0, which the overlay maps to the top of the text.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bytes->w, bytes->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(bytes);
    return &pictures.emplace(key, picture).first->second;
}

void TextCache::EndFrame()
{
    ++frame;
    std::erase_if(pictures, [this](auto& entry) {
        if (frame - entry.second.lastUsedFrame <= kIdleFramesKept) return false;
        glDeleteTextures(1, &entry.second.texture);
        return true;
    });
}

}  // namespace gl
