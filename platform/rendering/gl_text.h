// Text of the UI overlay, drawn by the UI's fonts (platform/font_library.h) into textures and kept while it is
// drawn. Text is drawn white with coverage in alpha, so the overlay's vertex colour tints it.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/font_library.h"

namespace gl {

class TextCache {
public:
    static constexpr int kIdleFramesKept = 120;

    // An empty folder: the build's fonts.
    explicit TextCache(const std::string& fontsFolder);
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
    // (0 left, 1 centre, 2 right). Null for empty text, or when no font can be opened.
    const Picture* Render(const std::string& text, int pixelSize, int column, int wrapWidth, bool bold = false);
    // Drops the pictures no frame has drawn for kIdleFramesKept frames.
    void EndFrame();
    // Why no text can be drawn; empty while the fonts work.
    const std::string& error() const { return fonts.error(); }
    std::size_t size() const { return pictures.size(); }

private:
    using Key = std::tuple<std::string, int, int, int, bool>;
    // The lines text is drawn on: its own line breaks, and words wrapped at wrapWidth.
    std::vector<std::string> LinesOf(const std::string& text, int pixelSize, int wrapWidth, bool bold) const;

    FontLibrary fonts;
    std::map<Key, Picture> pictures;
    int frame = 0;
};

}  // namespace gl
