/*
 * Parses a label's string into markup, measures it, and turns it into overlay items. Measuring,
 * best fit, drawing and link lookup each run LayOutRuns over that markup, so they agree on where
 * lines break as long as they pass the same size and width. Populate then maps each piece's box
 * from the label's local rectangle onto the four corners it is given. A change of content or of
 * the rich-text switch has to be followed by Reparse, because the later steps read the markup and
 * not the string.
 */
#include <algorithm>

#include "platform/canvas.h"
#include "platform/font_library.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/sprite_asset.h"
#include "platform/ui/text_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_toolkit.h"
#include "platform/encoding.h"

namespace {

// The first count code points of text.
std::string FirstCodePoints(const std::string& text, int count)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut falls
    // before a lead byte. Two code points of "aéb" stop at byte 3, after both bytes of the é. A
    // shorter text comes back whole.
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return text.substr(0, at);
}

// The extent of laid-out pieces: from the left edge and down from the top of an area at the origin.
Vector2 ExtentOf(const std::vector<TextPiece>& pieces)
{
    // Local y points up, so text below the origin has negative y: a lowest box edge at -30 means a
    // height of 30. No pieces give a zero extent.
    Vector2 extent;
    for (const TextPiece& piece : pieces) {
        extent.x = std::max(extent.x, piece.box.xMax());
        extent.y = std::max(extent.y, -piece.box.yMin());
    }
    return extent;
}

}  // namespace

namespace TextMetrics {

float Width(const FontLibrary* fonts, std::string_view line, float fontSize, bool bold)
{
    if (fonts) return fonts->Width(line, fontSize, bold);
    // Without fonts, ten characters at size 20 count as 100 wide, or 110 in bold.
    return static_cast<float>(Encoding::CodePointCount(line)) * fontSize * (bold ? 0.55f : 0.5f);
}

float LineHeight(const FontLibrary* fonts, float fontSize, float lineSpacing)
{
    return (fonts ? fonts->LineHeight(fontSize) : fontSize * 1.15f) * lineSpacing;
}

Vector2 Measure(const FontLibrary* fonts, std::string_view plain, float fontSize, bool bold, float lineSpacing,
                float wrapWidth)
{
    // The area starts at the origin because ExtentOf measures from there. A wrapWidth of zero or
    // less turns wrapping off.
    TextLayoutStyle style{fontSize, bold, lineSpacing, TextAnchor::UpperLeft, wrapWidth > 0.0f, -1, fonts};
    return ExtentOf(LayOutRuns(RichText::Plain(plain), Rect(0.0f, 0.0f, std::max(0.0f, wrapWidth), 0.0f), style));
}

}  // namespace TextMetrics

void Text::SetText(std::string value)
{
    // Setting the same string again costs neither a parse nor a new layout.
    if (value == content) return;
    content = std::move(value);
    Reparse();
    NoteLayoutInput();
}

void Text::SetSupportRichText(bool value)
{
    SetLayoutInput(richText, value);
    Reparse();
}

void Text::Reparse()
{
    markup = richText ? RichText::Parse(content) : RichText::Plain(content);
}

void Text::SetResizeTextBounds(float minPoints, float maxPoints)
{
    // Keeps 1 <= minSize <= maxSize whatever the arguments: (40, 10) gives 10 and 10, and (0, 0.5)
    // gives 1 and 1.
    minSize = std::max(1.0f, std::min(minPoints, maxPoints));
    maxSize = std::max(minSize, maxPoints);
}

const FontLibrary* Text::fonts() const
{
    const UiSystem* ui = UiSystem::Of(engine());
    return ui ? &ui->fonts() : nullptr;
}

float Text::drawnFontSize() const
{
    const RectTransform* rect = rectTransform();
    if (!bestFit || !rect) return size;
    const Rect area = rect->rect();
    const bool wraps = horizontalMode == HorizontalWrapMode::Wrap;
    // Tries whole sizes from the top and takes the first that fits; bounds of 10 and 40.5 try 40
    // down to 11. The minimum is returned without a test, so text may still overflow at it. Each
    // step lays the whole text out again.
    for (float points = std::floor(maxSize); points > minSize; points -= 1.0f) {
        const Vector2 needed = MeasureAt(points, wraps ? area.width : 0.0f);
        if (needed.y <= area.height && (needed.x <= area.width || horizontalMode == HorizontalWrapMode::Overflow)) {
            return points;
        }
    }
    return minSize;
}

Vector2 Text::preferredSize() const
{
    return MeasureAt(size, 0.0f);
}

LayoutSizes Text::LayoutAlong(int axis) const
{
    if (axis == 0) return {0.0f, preferredSize().x, -1.0f};
    const RectTransform* rect = rectTransform();
    // The height is measured at the rectangle's present width, so a layout has to settle the
    // horizontal axis before it asks for the vertical one.
    const float width = rect && horizontalMode == HorizontalWrapMode::Wrap ? rect->rect().width : 0.0f;
    return {0.0f, MeasureAt(size, width).y, -1.0f};
}

// Measured from the laid-out pieces, wrapped as they will be drawn, inline sprites taking their room.
Vector2 Text::MeasureAt(float points, float wrapWidth) const
{
    const TextLayoutStyle layout{points, isBold(), spacing, TextAnchor::UpperLeft, wrapWidth > 0.0f, -1, fonts()};
    return ExtentOf(LayOutRuns(markup, Rect(0.0f, 0.0f, std::max(0.0f, wrapWidth), 0.0f), layout));
}

namespace {
TextLayoutStyle StyleOf(const Text& text, float drawnSize)
{
    const bool bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
    return {drawnSize, bold, text.lineSpacing(), text.alignment(),
            text.horizontalOverflow() == HorizontalWrapMode::Wrap, text.maxVisibleCharacters(), text.fonts()};
}

// u runs from left to right and v from bottom to top. Nothing is clamped, so text that overflows
// its rectangle lands beyond the corners and is not squeezed inside.
Vector2 CornerAt(const Vector2 corners[4], float u, float v)
{
    const Vector2 bottom = Vector2::LerpUnclamped(corners[0], corners[3], u);
    const Vector2 top = Vector2::LerpUnclamped(corners[1], corners[2], u);
    return Vector2::LerpUnclamped(bottom, top, v);
}

// Screen pixels per unit of the label's own rectangle: the canvas's scale factor and every scale above the
// label. Sizes are set in those units, the backend draws in pixels.
float PixelsPerUnit(const Vector2 corners[4], const RectTransform* rect)
{
    if (!rect) return 1.0f;
    const Rect area = rect->rect();
    // A left edge 100 pixels long on a rectangle 50 units high gives 2. The width serves only when
    // the height is zero.
    if (area.height > 0.0f) return (corners[1] - corners[0]).magnitude() / area.height;
    if (area.width > 0.0f) return (corners[3] - corners[0]).magnitude() / area.width;
    return 1.0f;
}
}  // namespace

// Text is laid out here with the fonts the backend draws with, one item per run, line and weight (a word on a
// right-to-left line), each placed at its own box with its own colour, weight and size, so the backend draws
// what was measured and wraps nothing. Font sizes go out in screen pixels, so a label keeps its share of its
// rectangle whatever the screen size. A label without a rectangle goes out as one block the backend lays out.
void Text::Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    if ((markup.plainText.empty() && markup.sprites.empty()) || maxVisible == 0) return;
    OverlayItem item = BaseItem(corners, drawColor);
    const float pixelsPerUnit = PixelsPerUnit(corners, rectTransform());
    // Stays in the label's units, as the layout below needs it; the factor is applied where a size
    // goes out.
    item.fontSize = drawnFontSize();
    item.bold = isBold();
    item.alignment = static_cast<int>(anchor);
    const RectTransform* rect = rectTransform();
    if (!rect) {
        item.text = maxVisible < 0 ? markup.plainText : FirstCodePoints(markup.plainText, maxVisible);
        item.fontSize *= pixelsPerUnit;
        item.wrapText = horizontalMode == HorizontalWrapMode::Wrap;
        out.push_back(item);
        return;
    }
    const Rect area = rect->rect();
    // A zero side is replaced by 1, so the divisions below stay finite.
    const float w = area.width != 0.0f ? area.width : 1.0f;
    const float h = area.height != 0.0f ? area.height : 1.0f;
    for (const TextPiece& piece : LayOutRuns(markup, area, StyleOf(*this, item.fontSize))) {
        if (piece.sprite >= 0) {
            PopulateSprite(piece, area, item, out);
            continue;
        }
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        OverlayItem part = item;
        // In an area starting at -100 and 200 wide, a box from -50 to 50 gives 0.25 and 0.75.
        const float u0 = (piece.box.xMin() - area.x) / w, u1 = (piece.box.xMax() - area.x) / w;
        const float v0 = (piece.box.yMin() - area.y) / h, v1 = (piece.box.yMax() - area.y) / h;
        part.corners[0] = CornerAt(corners, u0, v0);
        part.corners[1] = CornerAt(corners, u0, v1);
        part.corners[2] = CornerAt(corners, u1, v1);
        part.corners[3] = CornerAt(corners, u1, v0);
        part.text = piece.text;
        part.fontSize = piece.fontSize * pixelsPerUnit;
        part.wrapText = false;
        part.bold = piece.bold;
        // The label's alignment already went into LayOutRuns through the style, so the text starts
        // at the left of its own box.
        part.alignment = static_cast<int>(TextAnchor::MiddleLeft);
        // A run's own colour replaces the label's, but the label's alpha still multiplies it, so
        // fading reaches coloured runs too.
        if (piece.color) part.color = Color(piece.color->r, piece.color->g, piece.color->b, piece.color->a * drawColor.a);
        out.push_back(part);
    }
}

const Sprite* Text::InlineSpriteOf(const InlineSprite& tag) const
{
    const Resources* table = engine().GetSystem<Resources>();
    // An asset named in the tag wins over the label's own.
    const std::string& assetName = tag.asset.empty() ? spriteAssetName : tag.asset;
    if (!table || assetName.empty() || !table->Contains<SpriteAsset>(assetName)) return nullptr;
    const std::shared_ptr<SpriteAsset> asset = table->Load<SpriteAsset>(assetName);
    return tag.index >= 0 ? asset->Find(tag.index) : asset->Find(tag.name);
}

void Text::PopulateSprite(const TextPiece& piece, const Rect& area, const OverlayItem& base,
                          std::vector<OverlayItem>& out) const
{
    const InlineSprite& tag = markup.sprites[static_cast<std::size_t>(piece.sprite)];
    const Sprite* sprite = InlineSpriteOf(tag);
    if (!sprite || !sprite->texture()) return;
    const Rect pixels = sprite->rect();
    const float aspect = pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
    // The largest size of the sprite's shape that fits the box: in a box 20 by 24, an aspect of 2
    // gives 20 by 10. The lower bound on aspect covers a sprite of zero width.
    const float height = std::min(piece.box.height, piece.box.width / std::max(aspect, 1e-6f));
    const float width = height * aspect;
    const Rect box(piece.box.center().x - width * 0.5f, piece.box.center().y - height * 0.5f, width, height);
    const float w = area.width != 0.0f ? area.width : 1.0f;
    const float h = area.height != 0.0f ? area.height : 1.0f;
    const float u0 = (box.xMin() - area.x) / w, u1 = (box.xMax() - area.x) / w;
    const float v0 = (box.yMin() - area.y) / h, v1 = (box.yMax() - area.y) / h;
    OverlayItem item;
    item.corners[0] = CornerAt(base.corners, u0, v0);
    item.corners[1] = CornerAt(base.corners, u0, v1);
    item.corners[2] = CornerAt(base.corners, u1, v1);
    item.corners[3] = CornerAt(base.corners, u1, v0);
    // The label's colour does not tint a sprite; only its alpha carries over.
    const Color tint = tag.color.value_or(Color::white());
    item.color = Color(tint.r, tint.g, tint.b, tint.a * base.color.a);
    item.texture = sprite->texture().get();
    item.uvRect = sprite->uvRect();
    item.clipped = base.clipped;
    item.clipRect = base.clipRect;
    out.push_back(item);
}

std::string Text::LinkAt(Vector2 screenPoint, const Camera* camera) const
{
    const RectTransform* rect = rectTransform();
    if (!rect || markup.plainText.empty()) return {};
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local)) return {};
    // Uses drawnFontSize as Populate does; with the plain size, a best-fit label would be matched
    // against boxes it was not drawn in.
    for (const TextPiece& piece : LayOutRuns(markup, rect->rect(), StyleOf(*this, drawnFontSize()))) {
        if (!piece.link.empty() && piece.box.Contains(local)) return piece.link;
    }
    return {};
}
