// platform/font_library.h: the UI's fonts, read from one folder: "Regular.ttf", "Bold.ttf" and the fallbacks
// "Fallback*" (.ttf, .ttc or .otf, in name order) that cover the scripts the first two lack. Text is measured and
// drawn through the same faces, so what the layout measured is what the overlay draws. Glyphs go at subpixel positions, so
// widths grow in proportion to the size and one measurement serves every size. Arabic and Hebrew runs are
// shaped right to left. No SDL include here: only ui/font_library.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// White glyphs with their coverage in alpha, the first row at the top, four bytes a pixel.
struct TextPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class FontLibrary {
public:
    // The build's fonts folder.
    static std::string DefaultFolder();

    explicit FontLibrary(std::string folder = DefaultFolder());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the regular face could not be opened; widths then follow fixed proportions (0.5 em a
    // character, 0.55 em bold) and nothing is drawn.
    bool isLoaded() const;
    // Why the fonts are not (all) usable; empty while they are.
    const std::string& error() const { return failure; }
    // Files of the faces in fallback order, the regular one first.
    std::vector<std::string> faceFiles() const;

    // Width of one line of UTF-8 text at size (in any unit: the width comes out in the same unit).
    float Width(std::string_view text, float size, bool bold) const;
    // Distance between two lines' baselines at size: the regular face's.
    float LineHeight(float size) const;
    // Coverage: every character of text has a glyph in some face (line breaks, tabs and the invisible
    // direction marks and joiners need none).
    bool HasCharacters(std::string_view text) const;
    // The same for one face of faceFiles() alone; false for a face that is not there.
    bool FaceHasCharacters(std::size_t face, std::string_view text) const;
    // A right-to-left script leads the text (its first letter that has a direction is Arabic or Hebrew).
    static bool StartsRightToLeft(std::string_view text);
    // One line drawn at pixelSize; empty for empty text or without fonts.
    TextPicture Render(std::string_view text, int pixelSize, bool bold) const;

private:
    struct Faces;
    std::string folder;
    std::string failure;
    std::unique_ptr<Faces> faces;
    mutable std::map<std::pair<std::string, bool>, float, std::less<>> widths;   // at the reference size
};
