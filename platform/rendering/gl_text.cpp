/*
 * Turns UI strings into OpenGL textures and keeps them for reuse. Render looks a string up by its
 * text and layout settings. On a miss it splits the text into lines, has the font library draw
 * each one, stacks them in a single RGBA buffer and uploads that. Each lookup stamps the picture
 * with the current frame number, and EndFrame advances that number and frees pictures left unused
 * too long. Textures are created and deleted here, so these calls need the GL context current.
 */
#include "platform/rendering/gl_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gl {

TextCache::TextCache(const std::string& fontsFolder)
    : fonts(fontsFolder.empty() ? FontLibrary::DefaultFolder() : fontsFolder)
{
}

TextCache::~TextCache()
{
    // Picture is a plain struct that does not release its texture, so the names still cached are
    // deleted by hand.
    for (auto& [key, picture] : pictures) glDeleteTextures(1, &picture.texture);
}

// Splits at line breaks first, then fills each line word by word until the next word would pass
// wrapWidth. Empty lines are kept, so "a\n" gives "a" and "". A single word wider than wrapWidth
// stays whole on its own line, so the result can be wider than asked.
std::vector<std::string> TextCache::LinesOf(const std::string& text, int pixelSize, int wrapWidth, bool bold) const
{
    std::vector<std::string> lines;
    const auto size = static_cast<float>(pixelSize);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.size(), text.find('\n', start));
        std::string line;
        // The test is <= so that an empty line still makes one pass, with an empty word.
        for (std::size_t at = start; at <= end;) {
            const std::size_t space = std::min(end, text.find(' ', at));
            const std::string word = text.substr(at, space - at);
            const std::string joined = line.empty() ? word : line + " " + word;
            if (wrapWidth > 0 && !line.empty() && fonts.Width(joined, size, bold) > static_cast<float>(wrapWidth)) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            at = space + 1;
        }
        lines.push_back(line);
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

// The pointer refers to a map entry, so other insertions leave it valid, but it must not be kept
// past an EndFrame that drops the entry.
const TextCache::Picture* TextCache::Render(const std::string& text, int pixelSize, int column, int wrapWidth, bool bold)
{
    if (text.empty()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one picture.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const Key key{text, pixelSize, column, wrapWidth, bold};
    if (auto found = pictures.find(key); found != pictures.end()) {
        found->second.lastUsedFrame = frame;
        return &found->second;
    }
    if (!fonts.isLoaded()) return nullptr;
    std::vector<TextPicture> lines;
    int width = 0;
    const int lineHeight = std::max(1, static_cast<int>(std::ceil(fonts.LineHeight(static_cast<float>(pixelSize)))));
    for (const std::string& line : LinesOf(text, pixelSize, wrapWidth, bold)) {
        lines.push_back(fonts.Render(line, pixelSize, bold));
        width = std::max(width, lines.back().width);
    }
    if (width == 0) return nullptr;
    // The last line counts with its own height instead of the line spacing: three lines spaced 20
    // apart with a last picture 24 high give 2 * 20 + 24 = 64.
    const int height = lineHeight * static_cast<int>(lines.size() - 1) + std::max(1, lines.back().height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextPicture& line = lines[i];
        const int x = column == 1 ? (width - line.width) / 2 : column == 2 ? width - line.width : 0;
        const int top = static_cast<int>(i) * lineHeight;
        for (int row = 0; row < line.height && top + row < height; ++row) {
            std::copy_n(&line.rgba[static_cast<std::size_t>(row) * line.width * 4], static_cast<std::size_t>(line.width) * 4,
                        &rgba[(static_cast<std::size_t>(top + row) * width + x) * 4]);
        }
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.lastUsedFrame = frame;
    glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows go up top-down: the first row lands at v = 0, which the overlay maps to the top of the text.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The texture has a single mip level, and GL's default minifying filter expects a full mipmap
    // chain, so the filter must be set for it to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &pictures.emplace(key, picture).first->second;
}

void TextCache::EndFrame()
{
    ++frame;
    std::erase_if(pictures, [this](auto& entry) {
        // A picture last used in frame 10 survives while the counter is at most 130 and goes when
        // it reaches 131.
        if (frame - entry.second.lastUsedFrame <= kIdleFramesKept) return false;
        glDeleteTextures(1, &entry.second.texture);
        return true;
    });
}

}  // namespace gl
