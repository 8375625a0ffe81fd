// Text of the UI overlay, rasterised by SDL_ttf into textures and kept while it is drawn. Text is drawn white
// with coverage in alpha, so the overlay's vertex colour tints it.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

struct _TTF_Font;

namespace gl {

class TextCache {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kIdleFramesKept = 120;

    explicit TextCache(std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Picture {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        int lastUsedFrame = 0;
    };
    // Lines wrap at wrapWidth pixels (0: no wrapping) and are aligned within the text's width by column
    // (0 left, 1 centre, 2 right). Null for empty text, or when the font cannot be opened.
    const Picture* Render(const std::string& text, int pixelSize, int column, int wrapWidth, bool bold = false);
    // Drops the pictures no frame has drawn for kIdleFramesKept frames.
    void EndFrame();
    // Why no text can be drawn; empty while the font works.
    const std::string& error() const { return failure; }
    std::size_t size() const { return pictures.size(); }

private:
    using Key = std::tuple<std::string, int, int, int, bool>;
    _TTF_Font* FontOf(int pixelSize, bool bold);

    std::string path;
    std::string failure;
    bool started = false;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts;   // by pixel size and weight
    std::map<Key, Picture> pictures;
    int frame = 0;
};

}  // namespace gl
