// platform/ui_text.h: text labels and their markup.
//
// Rich text tags: <color=#RRGGBB>, <color=#RRGGBBAA> (the value may be quoted, or a plain colour name),
// <b>, <i>, <size=N> or <size=N%>, <line-height=N%>, <voffset=N>, <link="id">, each closed by its </tag>; <br> is a
// line break; <noparse>...</noparse> shows its contents as written; inline sprites <sprite="Asset" index=N>,
// <sprite name="..."> and <sprite="Asset" name="..." color=#RRGGBB> are kept as data at their place in the plain
// text, and a label draws them there from the named sprite assets (platform/sprite_asset.h). A tag that is not
// one of these is shown as written. With markup turned off nothing is interpreted (for
// text other players typed).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/ui_graphics.h"

class FontLibrary;
class Sprite;
struct TextPiece;

struct TextRun {
    std::string text;                 // plain UTF-8
    std::optional<Color> color;       // none: the label's colour
    bool bold = false;
    bool italic = false;
    std::optional<float> size;        // absolute size in points
    std::optional<float> sizePercent; // relative to the label's size
    std::optional<float> lineHeight;        // absolute, in the label's units
    std::optional<float> lineHeightPercent; // of the line's own height
    std::string link;                 // link id, empty when none
};

struct InlineSprite {
    std::string asset;                // sprite asset name, empty for the default one
    std::string name;
    int index = -1;
    std::optional<Color> color;
    int characterIndex = 0;           // the code point of the plain text it stands before
};

struct RichText {
    std::string plainText;
    std::vector<TextRun> runs;
    std::vector<InlineSprite> sprites;
    int characterCount = 0;           // code points of the plain text

    static RichText Parse(std::string_view markup);
    // The text as shown with markup off.
    static RichText Plain(std::string_view text);
    // The text with every recognised tag removed.
    static std::string StripTags(std::string_view markup) { return Parse(markup).plainText; }
};

// A colour from "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan,
// magenta, orange, purple, grey); none for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Sizes of text in a label's units, measured with the UI's fonts (platform/font_library.h); without fonts (null)
// every character advances 0.5 em (0.55 em bold) and lines are 1.15 em apart.
namespace TextMetrics {
float Width(const FontLibrary* fonts, std::string_view line, float fontSize, bool bold);
float LineHeight(const FontLibrary* fonts, float fontSize, float lineSpacing);
// Width and height of plain text laid out as a label lays it out, wrapped at wrapWidth (0 or less: no wrapping).
Vector2 Measure(const FontLibrary* fonts, std::string_view plain, float fontSize, bool bold, float lineSpacing,
                float wrapWidth);
}  // namespace TextMetrics

class Text final : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return content; }
    void SetText(std::string value);
    bool supportRichText() const { return richText; }
    void SetSupportRichText(bool value);
    float fontSize() const { return size; }
    void SetFontSize(float points) { SetLayoutInput(size, points); }
    FontStyle fontStyle() const { return style; }
    void SetFontStyle(FontStyle value) { SetLayoutInput(style, value); }
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor value) { anchor = value; }
    float lineSpacing() const { return spacing; }
    void SetLineSpacing(float value) { SetLayoutInput(spacing, value); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalMode; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { SetLayoutInput(horizontalMode, mode); }
    VerticalWrapMode verticalOverflow() const { return verticalMode; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalMode = mode; }
    const std::string& font() const { return fontName; }
    void SetFont(std::string name) { SetLayoutInput(fontName, std::move(name)); }
    // The sprite asset of sprite tags that name none (<sprite index=2>); empty: such tags draw nothing.
    const std::string& spriteAsset() const { return spriteAssetName; }
    void SetSpriteAsset(std::string name) { SetLayoutInput(spriteAssetName, std::move(name)); }

    // Auto size: the largest whole size between the bounds at which the text fits the rectangle.
    bool resizeTextForBestFit() const { return bestFit; }
    void SetResizeTextForBestFit(bool value) { bestFit = value; }
    float resizeTextMinSize() const { return minSize; }
    float resizeTextMaxSize() const { return maxSize; }
    void SetResizeTextBounds(float minPoints, float maxPoints);
    // The size drawn: the font size, or the auto size.
    float drawnFontSize() const;

    // -1 shows every character.
    int maxVisibleCharacters() const { return maxVisible; }
    void SetMaxVisibleCharacters(int count) { maxVisible = count; }

    // The link id of the run drawn under a screen point (through the canvas's camera, none for an overlay
    // canvas); empty when no link is there.
    std::string LinkAt(Vector2 screenPoint, const Camera* camera) const;

    const RichText& parsed() const { return markup; }
    const std::string& plainText() const { return markup.plainText; }
    int characterCount() const { return markup.characterCount; }
    Vector2 preferredSize() const;
    // Width and height of the text as drawn at a size, wrapped at wrapWidth (0 or less: unwrapped).
    Vector2 MeasureAt(float points, float wrapWidth) const;
    // The fonts it is measured and drawn with: the UI system's; null without one.
    const FontLibrary* fonts() const;

    void Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const override;
    LayoutSizes LayoutAlong(int axis) const override;

private:
    void Reparse();
    // The sprite a tag names, from the sprite assets in the resource table; null when there is none.
    const Sprite* InlineSpriteOf(const InlineSprite& tag) const;
    // A sprite's item: fitted into its piece's box keeping its proportions, in the tag's colour (white without).
    void PopulateSprite(const TextPiece& piece, const Rect& area, const OverlayItem& base,
                        std::vector<OverlayItem>& out) const;
    bool isBold() const { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }

    std::string content;
    RichText markup;
    bool richText = true;
    float size = 14.0f;
    FontStyle style = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float spacing = 1.0f;
    HorizontalWrapMode horizontalMode = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalMode = VerticalWrapMode::Truncate;
    std::string fontName = "Default";
    std::string spriteAssetName;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    int maxVisible = -1;
};
