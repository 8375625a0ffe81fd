/*
 * Measures text, tests its coverage and draws it with SDL_ttf over an ordered chain of font files.
 * The constructor picks the files and starts SDL_ttf; later queries go through Faces, which opens
 * a face at a given pixel size on first use and keeps it until destruction. Width and Render both
 * cut text into runs that one face draws, so measuring and drawing agree on the faces. When no
 * font could be loaded, measuring falls back to fixed proportions and Render returns an empty
 * picture. Const methods still change cached handles and widths, so calls on one library must not
 * overlap.
 */
#include "platform/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#ifndef TORVANE_FONTS_DIR
// A build may define its own folder; this default is relative, so it depends on the working
// directory.
#define TORVANE_FONTS_DIR "fonts"
#endif

namespace {

// Widths are measured once at this pixel size and scaled: large enough that the whole-pixel sizes SDL_ttf
// reports stay within a fraction of a percent.
constexpr int kReferencePixels = 64;
// On reaching this many entries, Width empties the whole cache instead of tracking which ones are
// old.
constexpr std::size_t kWidthsKept = 8192;

// The next code point of text from at (which moves past it); a broken byte reads as itself.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    // The lead byte is consumed whatever it holds, so loops over broken text still end. The caller
    // must pass at below text.size().
    const auto lead = static_cast<unsigned char>(text[at++]);
    // Counts the continuation bytes: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives 3. A stray
    // continuation byte such as 0xA9 lies below 0xC0 and gives 0.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t point = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
    // Stops early at the end of text or at a byte that is not a continuation, leaving that byte
    // for the next call. For C3 A9, 0x03 shifted by six is 0xC0, and adding 0x29 gives 0xE9.
    for (; extra > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; --extra, ++at) {
        point = (point << 6) | (static_cast<unsigned char>(text[at]) & 0x3Fu);
    }
    return point;
}

// The last range stops at 0xFEFE so that the byte-order mark, 0xFEFF, has no direction.
bool IsRightToLeft(std::uint32_t point)
{
    return (point >= 0x0590 && point <= 0x08FF) || (point >= 0xFB1D && point <= 0xFDFF) ||
           (point >= 0xFE70 && point <= 0xFEFE);
}

bool IsHebrew(std::uint32_t point) { return (point >= 0x0590 && point <= 0x05FF) || (point >= 0xFB1D && point <= 0xFB4F); }

// Characters drawn as nothing: line breaks, tabs, direction marks, joiners and the byte-order mark.
bool NeedsNoGlyph(std::uint32_t point)
{
    return point == '\n' || point == '\r' || point == '\t' || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2060 && point <= 0x2069) || point == 0xFEFF;
}

// A letter of a left-to-right script (a rough test: Latin letters and anything above Latin-1 punctuation that is
// not right to left, punctuation or a symbol block).
bool IsLeftToRightLetter(std::uint32_t point)
{
    // Digits and ASCII punctuation do not count, so a number before a Hebrew word leaves the
    // direction open in StartsRightToLeft.
    if (point < 0x80) return (point >= 'A' && point <= 'Z') || (point >= 'a' && point <= 'z');
    if (point < 0xC0 || IsRightToLeft(point) || NeedsNoGlyph(point)) return false;
    return !(point >= 0x2000 && point <= 0x2BFF) && !(point >= 0x3000 && point <= 0x303F);
}

// A byte range, end exclusive, of the text given to Split; it means nothing beside another text.
// The flags cover the whole run: one right-to-left letter turns them on and nothing turns them off
// again.
struct Segment {
    int face = 0;
    std::size_t begin = 0, end = 0;
    bool rightToLeft = false;
    bool hebrew = false;
};

}  // namespace

// Owns the open fonts and the SDL_ttf session. Slots 0 and 1 of files must exist before Chain is
// called, even as empty strings, because it reads files[1] without checking the size.
struct FontLibrary::Faces {
    bool started = false;
    std::vector<std::string> files;   // regular, bold (empty when missing), fallbacks
    // Keyed by face, pixel size and synthetic bold, since size and style belong to the handle.
    std::map<std::tuple<int, int, bool>, TTF_Font*> open;

    ~Faces()
    {
        // Fonts have to be closed while SDL_ttf is still running, so this loop comes before
        // TTF_Quit.
        for (auto& [key, font] : open) {
            if (font) TTF_CloseFont(font);
        }
        if (started) TTF_Quit();
    }

    // The faces tried for a weight, in order: the weight's own face, then the regular one, then the fallbacks.
    std::vector<int> Chain(bool bold) const
    {
        // With two fallbacks, bold gives 1, 0, 2, 3 and regular gives 0, 2, 3.
        std::vector<int> chain;
        if (bold && !files[1].empty()) chain.push_back(1);
        chain.push_back(0);
        for (int i = 2; i < static_cast<int>(files.size()); ++i) chain.push_back(i);
        return chain;
    }

    // Faces without a bold file of their own are emboldened, so a bold label stays bold in every script.
    TTF_Font* Get(int face, int pixels, bool bold)
    {
        // Face 1 is the real bold file; styling it as well would thicken it twice.
        const bool synthetic = bold && face != 1;
        const auto key = std::make_tuple(face, pixels, synthetic);
        if (const auto found = open.find(key); found != open.end()) return found->second;
        TTF_Font* font = started ? TTF_OpenFont(files[static_cast<std::size_t>(face)].c_str(), pixels) : nullptr;
        if (font) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
            TTF_SetFontKerning(font, 1);
            if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        open[key] = font;   // a failure is remembered too, so it is tried once
        return font;
    }

    // Runs of text that one face draws, in reading order.
    std::vector<Segment> Split(std::string_view text, bool bold)
    {
        // The runs cover the text without gaps: a character either extends the last run or starts
        // a new one at its first byte.
        const std::vector<int> chain = Chain(bold);
        std::vector<Segment> segments;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t begin = at;
            const std::uint32_t point = NextCodePoint(text, at);
            // The default is to stay with the previous run's face. Spaces and marks keep it
            // without a lookup, so words in a fallback script are not cut apart at each gap; a
            // character that no face has keeps it too.
            int face = segments.empty() ? chain.front() : segments.back().face;
            if (!NeedsNoGlyph(point) && point != ' ') {
                // Coverage is probed at the reference size whatever size is drawn, so Width and
                // Render split a text alike.
                const auto provides = std::find_if(chain.begin(), chain.end(), [&](int candidate) {
                    TTF_Font* font = Get(candidate, kReferencePixels, bold);
                    return font && TTF_GlyphIsProvided32(font, point);
                });
                if (provides != chain.end()) face = *provides;
            }
            const bool rightToLeft = IsRightToLeft(point);
            if (segments.empty() || segments.back().face != face) segments.push_back({face, begin, begin});
            segments.back().end = at;
            segments.back().rightToLeft |= rightToLeft;
            segments.back().hebrew |= rightToLeft && IsHebrew(point);
        }
        return segments;
    }

    // Direction and script stay on the shared handle after the call, so this must run just before
    // each run is measured or rendered; a handle taken from Get may still hold another run's
    // settings.
    TTF_Font* Prepared(const Segment& segment, int pixels, bool bold)
    {
        TTF_Font* font = Get(segment.face, pixels, bold);
        if (!font) return nullptr;
        TTF_SetFontDirection(font, segment.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, segment.rightToLeft ? (segment.hebrew ? "Hebr" : "Arab") : "Latn");
        return font;
    }
};

std::string FontLibrary::DefaultFolder()
{
    return TORVANE_FONTS_DIR;
}

FontLibrary::FontLibrary(std::string fontsFolder) : folder(std::move(fontsFolder)), faces(std::make_unique<Faces>())
{
    namespace fs = std::filesystem;
    // The error_code overload turns a missing folder into an empty name instead of an exception.
    const auto file = [this](const char* name) {
        std::error_code error;
        const fs::path path = fs::path(folder) / name;
        return fs::is_regular_file(path, error) ? path.string() : std::string();
    };
    // An empty bold name keeps its slot, so that fallbacks start at index 2.
    faces->files = {file("Regular.ttf"), file("Bold.ttf")};
    std::vector<std::string> fallbacks;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Fallback") && (name.ends_with(".ttf") || name.ends_with(".ttc") || name.ends_with(".otf"))) {
            fallbacks.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified; sorting makes the fallback priority the same on each start.
    std::sort(fallbacks.begin(), fallbacks.end());
    faces->files.insert(faces->files.end(), fallbacks.begin(), fallbacks.end());
    if (faces->files[0].empty()) {
        failure = "no font in " + folder + ": text is measured by proportions and not drawn";
        return;
    }
    if (TTF_Init() != 0) {
        failure = std::string("fonts cannot be used: ") + TTF_GetError();
        return;
    }
    faces->started = true;
    // Opening the regular face now makes a bad file show in failure at once. The null is cached,
    // and isLoaded then reports false.
    if (!faces->Get(0, kReferencePixels, false)) {
        failure = "the font " + faces->files[0] + " cannot be opened: " + TTF_GetError();
    }
}

// Defined here because unique_ptr needs the complete Faces type to delete it.
FontLibrary::~FontLibrary() = default;

bool FontLibrary::isLoaded() const
{
    return faces->started && faces->Get(0, kReferencePixels, false) != nullptr;
}

std::vector<std::string> FontLibrary::faceFiles() const
{
    // Empty slots are dropped, so positions can differ from those in Faces: without a bold file
    // the first fallback is 1 here and 2 there.
    std::vector<std::string> files;
    for (const std::string& file : faces->files) {
        if (!file.empty()) files.push_back(file);
    }
    return files;
}

float FontLibrary::Width(std::string_view text, float size, bool bold) const
{
    if (text.empty()) return 0.0f;
    if (!isLoaded()) {
        // Four characters at size 20 measure 40, or 44 in bold.
        int count = 0;
        for (std::size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
        return static_cast<float>(count) * size * (bold ? 0.55f : 0.5f);
    }
    // Size is left out of the key, since one measurement serves every size.
    const auto key = std::make_pair(std::string(text), bold);
    auto found = widths.find(key);
    if (found == widths.end()) {
        int total = 0;
        for (const Segment& segment : faces->Split(text, bold)) {
            TTF_Font* font = faces->Prepared(segment, kReferencePixels, bold);
            const std::string part(text.substr(segment.begin, segment.end - segment.begin));
            int w = 0, h = 0;
            if (font && TTF_SizeUTF8(font, part.c_str(), &w, &h) == 0) total += w;
        }
        // Clearing has to come before emplace, or found would point at a removed entry.
        if (widths.size() >= kWidthsKept) widths.clear();
        found = widths.emplace(key, static_cast<float>(total)).first;
    }
    // A stored width of 128 at size 16 gives 128 * 16 / 64 = 32.
    return found->second * size / static_cast<float>(kReferencePixels);
}

float FontLibrary::LineHeight(float size) const
{
    // Only the regular face counts, so bold or fallback text does not change the line spacing.
    TTF_Font* font = isLoaded() ? faces->Get(0, kReferencePixels, false) : nullptr;
    if (!font) return size * 1.15f;
    return static_cast<float>(TTF_FontLineSkip(font)) * size / static_cast<float>(kReferencePixels);
}

namespace {

// Stops at the first character not covered. Empty text, or text of marks and breaks alone, passes.
template <class Covers>
bool EveryCharacter(std::string_view text, Covers covers)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::uint32_t point = NextCodePoint(text, at);
        if (!NeedsNoGlyph(point) && !covers(point)) return false;
    }
    return true;
}

}  // namespace

bool FontLibrary::HasCharacters(std::string_view text) const
{
    if (!isLoaded()) return false;
    const std::vector<int> chain = faces->Chain(false);
    return EveryCharacter(text, [&](std::uint32_t point) {
        return std::any_of(chain.begin(), chain.end(), [&](int face) {
            TTF_Font* font = faces->Get(face, kReferencePixels, false);
            return font && TTF_GlyphIsProvided32(font, point);
        });
    });
}

bool FontLibrary::FaceHasCharacters(std::size_t face, std::string_view text) const
{
    const std::vector<std::string> files = faceFiles();
    if (!isLoaded() || face >= files.size()) return false;
    // The position counts as in faceFiles, so the path is looked up again to get the index that
    // Get expects.
    const auto index = std::find(faces->files.begin(), faces->files.end(), files[face]) - faces->files.begin();
    TTF_Font* font = faces->Get(static_cast<int>(index), kReferencePixels, false);
    return font && EveryCharacter(text, [font](std::uint32_t point) { return TTF_GlyphIsProvided32(font, point) != 0; });
}

// The first character with a clear direction decides; text without one counts as left to right.
bool FontLibrary::StartsRightToLeft(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::uint32_t point = NextCodePoint(text, at);
        if (IsRightToLeft(point)) return true;
        if (IsLeftToRightLetter(point)) return false;
    }
    return false;
}

namespace {

// A rendered run waiting to be placed. Render owns the surface and frees it after blending.
struct Drawn {
    SDL_Surface* pixels = nullptr;   // RGBA32
    int ascent = 0;
};

// Coverage of src into the picture at x, with its baseline on the picture's.
void Blend(TextPicture& picture, const SDL_Surface& src, int x, int y)
{
    // Only alpha is written, as the picture is already white. Rows are checked at both ends but
    // columns only on the right, so x must not be negative.
    for (int row = 0; row < src.h; ++row) {
        if (y + row < 0 || y + row >= picture.height) continue;
        const auto* from = static_cast<const std::uint8_t*>(src.pixels) + row * src.pitch;
        for (int column = 0; column < src.w && x + column < picture.width; ++column) {
            std::uint8_t* to = &picture.rgba[(static_cast<std::size_t>(y + row) * picture.width + x + column) * 4];
            // Taking the maximum keeps ink where runs touch, instead of letting a later run's
            // empty pixels erase it.
            to[3] = std::max(to[3], from[column * 4 + 3]);
        }
    }
}

}  // namespace

TextPicture FontLibrary::Render(std::string_view text, int pixelSize, bool bold) const
{
    TextPicture picture;
    if (text.empty() || !isLoaded()) return picture;
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::vector<Segment> segments = faces->Split(text, bold);
    // The picture is filled from the left, so in a right-to-left text the first run has to be
    // placed last. Order inside a run comes from the direction set in Prepared.
    if (StartsRightToLeft(text)) std::reverse(segments.begin(), segments.end());
    std::vector<Drawn> drawn;
    int ascent = 0, descent = 0;
    for (const Segment& segment : segments) {
        TTF_Font* font = faces->Prepared(segment, pixelSize, bold);
        if (!font) continue;
        ascent = std::max(ascent, TTF_FontAscent(font));
        // SDL_ttf reports descent as a negative number: ascent 20 and descent -5 make a height of
        // 25.
        descent = std::max(descent, -TTF_FontDescent(font));
        const std::string part(text.substr(segment.begin, segment.end - segment.begin));
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, part.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) continue;
        // RGBA32 fixes the byte order in memory, so Blend finds alpha at byte 3 on any platform.
        SDL_Surface* bytes = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!bytes) continue;
        drawn.push_back({bytes, TTF_FontAscent(font)});
        picture.width += bytes->w;
    }
    picture.height = std::max(1, ascent + descent);
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 255);
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) picture.rgba[alpha] = 0;
    int x = 0;
    for (const Drawn& part : drawn) {
        // Lowers a run with a smaller ascent to the shared baseline: 50 overall and 42 here gives
        // y = 8.
        Blend(picture, *part.pixels, x, ascent - part.ascent);
        x += part.pixels->w;
        SDL_FreeSurface(part.pixels);
    }
    if (picture.width == 0) picture = {};
    return picture;
}
