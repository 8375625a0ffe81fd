#include <algorithm>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"

namespace {

int CodePoints(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first count code points of text.
std::string FirstCodePoints(const std::string& text, int count)
{
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return text.substr(0, at);
}

}  // namespace

namespace TextMetrics {

float Advance(float fontSize, bool bold)
{
    return fontSize * (bold ? 0.55f : 0.5f);
}

float LineHeight(float fontSize, float lineSpacing)
{
    return fontSize * 1.15f * lineSpacing;
}

std::vector<std::string> Wrap(std::string_view plain, float fontSize, bool bold, float wrapWidth)
{
    std::vector<std::string> lines;
    const float advance = Advance(fontSize, bold);
    const int perLine = wrapWidth > 0.0f && advance > 0.0f ? std::max(1, static_cast<int>(wrapWidth / advance)) : 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = plain.find('\n', start);
        const std::string_view paragraph = plain.substr(start, end == std::string_view::npos ? end : end - start);
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.size(), paragraph.find(' ', at));
            const std::string_view word = paragraph.substr(at, space - at);
            const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (perLine > 0 && !line.empty() && CodePoints(joined) > perLine) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = joined;
            }
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Vector2 Measure(std::string_view plain, float fontSize, bool bold, float lineSpacing, float wrapWidth)
{
    const std::vector<std::string> lines = Wrap(plain, fontSize, bold, wrapWidth);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, CodePoints(line));
    return {static_cast<float>(widest) * Advance(fontSize, bold),
            static_cast<float>(lines.size()) * LineHeight(fontSize, lineSpacing)};
}

}  // namespace TextMetrics

void Text::SetText(std::string value)
{
    if (value == content) return;
    content = std::move(value);
    Reparse();
}

void Text::SetSupportRichText(bool value)
{
    richText = value;
    Reparse();
}

void Text::Reparse()
{
    markup = richText ? RichText::Parse(content) : RichText::Plain(content);
}

void Text::SetResizeTextBounds(float minPoints, float maxPoints)
{
    minSize = std::max(1.0f, std::min(minPoints, maxPoints));
    maxSize = std::max(minSize, maxPoints);
}

float Text::drawnFontSize() const
{
    const RectTransform* rect = rectTransform();
    if (!bestFit || !rect) return size;
    const Rect area = rect->rect();
    const bool wraps = horizontalMode == HorizontalWrapMode::Wrap;
    for (float points = std::floor(maxSize); points > minSize; points -= 1.0f) {
        const Vector2 needed = TextMetrics::Measure(markup.plainText, points, isBold(), spacing, wraps ? area.width : 0.0f);
        if (needed.y <= area.height && (needed.x <= area.width || horizontalMode == HorizontalWrapMode::Overflow)) {
            return points;
        }
    }
    return minSize;
}

Vector2 Text::preferredSize() const
{
    return TextMetrics::Measure(markup.plainText, size, isBold(), spacing, 0.0f);
}

LayoutSizes Text::LayoutAlong(int axis) const
{
    if (axis == 0) return {0.0f, preferredSize().x, -1.0f};
    const RectTransform* rect = rectTransform();
    const float width = rect && horizontalMode == HorizontalWrapMode::Wrap ? rect->rect().width : 0.0f;
    return {0.0f, TextMetrics::Measure(markup.plainText, size, isBold(), spacing, width).y, -1.0f};
}

void Text::Populate(const Vector2 corners[4], Color drawColor, std::vector<OverlayItem>& out) const
{
    if (markup.plainText.empty() || maxVisible == 0) return;
    OverlayItem item = BaseItem(corners, drawColor);
    item.text = maxVisible < 0 ? markup.plainText : FirstCodePoints(markup.plainText, maxVisible);
    item.fontSize = drawnFontSize();
    item.alignment = static_cast<int>(anchor);
    out.push_back(item);
}
