/*
 * Cuts rich text into measured tokens, fills lines with them, and places the lines in an area as
 * pieces. LayOutRuns drives the steps in order: Tokenise, then KeepVisible, then BreakLines, then
 * placement by the anchor. Every width comes from TextMetrics with the style's fonts, so the
 * result matches what is drawn with them. Tokens refer to their run and sprite by index, so the
 * text must stay unchanged during the call. Nothing is kept between calls.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/font_library.h"
#include "platform/encoding.h"

namespace {

struct Token {
    // Index into the text's runs, from which the finished piece takes its colour and link.
    std::size_t run = 0;
    std::string text;
    bool space = false;
    bool newline = false;
    float width = 0.0f;
    float size = 0.0f;   // the font size it is measured in
    int sprite = -1;     // an inline sprite's index in the text, else -1
    bool bold = false;
    float lineHeight = 0.0f;   // the height of a line it stands on, at least
};

struct Line {
    std::vector<Token> tokens;
    float width = 0.0f;
    float height = 0.0f;
    // Set once the line is full; its tokens are then already in reverse order.
    bool rightToLeft = false;
};

float RunSize(const TextRun& run, const TextLayoutStyle& style)
{
    // A size given outright goes before a percentage; 50 percent of a style size of 28 gives 14.
    if (run.size) return *run.size;
    if (run.sizePercent) return style.fontSize * *run.sizePercent / 100.0f;
    return style.fontSize;
}

bool RunBold(const TextRun& run, const TextLayoutStyle& style) { return run.bold || style.bold; }

float RunLineHeight(const TextRun& run, const TextLayoutStyle& style)
{
    // A fixed line height is taken as it stands, without the style's line spacing; a percentage
    // applies to the height that already includes the spacing.
    if (run.lineHeight) return *run.lineHeight;
    const float natural = TextMetrics::LineHeight(style.fonts, RunSize(run, style), style.lineSpacing);
    return run.lineHeightPercent ? natural * *run.lineHeightPercent / 100.0f : natural;
}

// The byte offset in text, from `from`, after `count` more code points (the end when it has fewer).
std::size_t AfterCodePoints(std::string_view text, std::size_t from, int count)
{
    std::size_t at = from;
    for (int seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return at;
}

// Words, single spaces, line breaks and inline sprites of every run, in order, each measured in its run's size
// and weight. A sprite splits the word it stands in; sprites after the last character close the list.
std::vector<Token> Tokenise(const RichText& text, const TextLayoutStyle& style)
{
    std::vector<Token> tokens;
    std::size_t nextSprite = 0;
    int seen = 0;   // code points before `at`, over all runs
    // Emits the sprites due at or before a position. The cursor is shared over all runs, so each
    // sprite comes out once, and the sprites must be in ascending order of characterIndex. A
    // sprite is as wide as the font size around it.
    const auto spritesUpTo = [&](int position, std::size_t run, float size, float lineHeight) {
        for (; nextSprite < text.sprites.size() && text.sprites[nextSprite].characterIndex <= position; ++nextSprite) {
            tokens.push_back({run, {}, false, false, size, size, static_cast<int>(nextSprite), false, lineHeight});
        }
    };
    for (std::size_t r = 0; r < text.runs.size(); ++r) {
        const TextRun& run = text.runs[r];
        const float size = RunSize(run, style);
        const bool bold = RunBold(run, style);
        const float lineHeight = RunLineHeight(run, style);
        const float space = TextMetrics::Width(style.fonts, " ", size, bold);
        std::size_t at = 0;
        while (at < run.text.size()) {
            spritesUpTo(seen, r, size, lineHeight);
            const char c = run.text[at];
            // A tab is blank space four spaces wide (drawn as a space: the font has no tab), where a line may
            // break as at a space.
            if (c == '\n' || c == ' ' || c == '\t') {
                // A line break has no width; it only tells BreakLines to end the line.
                const float width = c == ' ' ? space : c == '\t' ? 4.0f * space : 0.0f;
                tokens.push_back({r, std::string(1, c == '\t' ? ' ' : c), c != '\n', c == '\n', width, size, -1, bold,
                                  lineHeight});
                ++at;
                ++seen;
                continue;
            }
            // With no separator left the search gives npos, which the minimum turns into the end
            // of the run.
            std::size_t end = std::min(run.text.size(), run.text.find_first_of(" \n\t", at));
            if (nextSprite < text.sprites.size()) {
                // Sprites at or before `seen` are already out, so at least one code point is left
                // to take and the loop moves on. "hello" with a sprite at index 2 becomes "he",
                // the sprite, "llo".
                end = std::min(end, AfterCodePoints(run.text, at, text.sprites[nextSprite].characterIndex - seen));
            }
            const std::string word = run.text.substr(at, end - at);
            const int count = Encoding::CodePointCount(word);
            tokens.push_back({r, word, false, false, TextMetrics::Width(style.fonts, word, size, bold), size, -1, bold,
                              lineHeight});
            at = end;
            seen += count;
        }
    }
    const float lastSize = text.runs.empty() ? style.fontSize : RunSize(text.runs.back(), style);
    // A text without runs passes run 0, which doesn't exist; that holds because LayOutRuns never
    // looks up the run of a sprite.
    spritesUpTo(text.characterCount, text.runs.empty() ? 0 : text.runs.size() - 1, lastSize,
                text.runs.empty() ? TextMetrics::LineHeight(style.fonts, lastSize, style.lineSpacing)
                                  : RunLineHeight(text.runs.back(), style));
    return tokens;
}

// Cuts the tokens after maxVisible code points (line breaks count as one, as in the plain text).
void KeepVisible(std::vector<Token>& tokens, int maxVisible, const FontLibrary* fonts)
{
    if (maxVisible < 0) return;
    int left = maxVisible;
    std::size_t keep = 0;
    // A sprite has no text and uses up nothing, so it stays while characters are left, but one
    // right after the last visible character is cut.
    for (; keep < tokens.size() && left > 0; ++keep) {
        const int count = Encoding::CodePointCount(tokens[keep].text);
        if (count <= left) {
            left -= count;
            continue;
        }
        std::size_t at = 0;
        for (int seen = 0; at < tokens[keep].text.size(); ++at) {
            if ((static_cast<unsigned char>(tokens[keep].text[at]) & 0xC0) != 0x80 && seen++ == left) break;
        }
        // Cuts inside a word: with 7 visible, "hello world" keeps "hello", the space and "w".
        // Lines are broken after this, so a word in mid-reveal can still sit on the line before
        // the one it ends on.
        tokens[keep].text.resize(at);
        // The shorter word needs its new width, or centred and right-aligned lines would be off.
        tokens[keep].width = TextMetrics::Width(fonts, tokens[keep].text, tokens[keep].size, tokens[keep].bold);
        left = 0;
    }
    tokens.resize(keep);
}

std::vector<Line> BreakLines(const std::vector<Token>& tokens, const TextLayoutStyle& style, float wrapWidth)
{
    std::vector<Line> lines(1);
    const float baseHeight = TextMetrics::LineHeight(style.fonts, style.fontSize, style.lineSpacing);
    // A line that gets no token, as between two line breaks, keeps the height of the label's base
    // size.
    lines.back().height = baseHeight;
    for (const Token& token : tokens) {
        Line* line = &lines.back();
        // Spaces never cause a break, and the first token of a line is taken however wide it is,
        // so a word wider than the area overflows on its own line.
        const bool overflows = style.wrap && wrapWidth > 0.0f && !token.space && !line->tokens.empty() &&
                               line->width + token.width > wrapWidth;
        if (token.newline || overflows) {
            // Spaces before a break are dropped with their width, so the line is aligned by its
            // last word.
            while (!line->tokens.empty() && line->tokens.back().space) {
                line->width -= line->tokens.back().width;
                line->tokens.pop_back();
            }
            lines.push_back({{}, 0.0f, baseHeight});
            line = &lines.back();
            if (token.newline) continue;
        }
        // This also holds after an explicit line break: indenting spaces survive on the first line
        // only.
        if (token.space && line->tokens.empty() && lines.size() > 1) continue;   // a wrapped line starts at a word
        // The first token replaces the base height, so a line of small text is lower than the
        // base; later tokens can only raise it.
        line->height = line->tokens.empty() ? token.lineHeight : std::max(line->height, token.lineHeight);
        line->tokens.push_back(token);
        line->width += token.width;
    }
    for (Line& line : lines) {
        std::string shown;
        for (const Token& token : line.tokens) shown += token.text;
        line.rightToLeft = FontLibrary::StartsRightToLeft(shown);
        // Only the order of tokens is turned round; the characters within each word stay as they
        // are.
        if (line.rightToLeft) std::reverse(line.tokens.begin(), line.tokens.end());
    }
    return lines;
}

}  // namespace

std::vector<TextPiece> LayOutRuns(const RichText& text, const Rect& area, const TextLayoutStyle& style)
{
    std::vector<Token> tokens = Tokenise(text, style);
    KeepVisible(tokens, style.maxVisible, style.fonts);
    const std::vector<Line> lines = BreakLines(tokens, style, area.width);
    float total = 0.0f;
    for (const Line& line : lines) total += line.height;
    // Anchors count along rows of three: 5 gives column 2 and row 1, the right edge at middle
    // height.
    const int column = static_cast<int>(style.anchor) % 3;
    const int row = static_cast<int>(style.anchor) / 3;
    // The top of the first line, with y up. Centred lines totalling 40 around y 0 start at 20 and
    // end at -20.
    float top = row == 0 ? area.yMax() : row == 1 ? area.center().y + total * 0.5f : area.yMin() + total;
    std::vector<TextPiece> pieces;
    for (const Line& line : lines) {
        const float bottom = top - line.height;
        float x = column == 0 ? area.xMin() : column == 1 ? area.center().x - line.width * 0.5f : area.xMax() - line.width;
        for (const Token& token : line.tokens) {
            if (token.sprite >= 0) {
                pieces.push_back({{}, Rect(x, bottom, token.width, line.height), token.size, false, {}, {}, token.sprite});
                x += token.width;
                continue;
            }
            const TextRun& run = text.runs[token.run];
            // Neighbouring tokens of the same look and link become one piece. The float
            // comparisons are exact on purpose of safety only in one direction: if rounding makes
            // the edges differ, a new piece simply starts at x.
            const bool joins = !line.rightToLeft && !pieces.empty() && pieces.back().sprite < 0 && pieces.back().box.yMin() == bottom &&
                               pieces.back().box.xMax() == x && pieces.back().link == run.link &&
                               pieces.back().fontSize == RunSize(run, style) && pieces.back().bold == RunBold(run, style) &&
                               pieces.back().color == run.color;
            if (joins) {
                pieces.back().text += token.text;
                pieces.back().box.width += token.width;
            } else {
                pieces.push_back({token.text, Rect(x, bottom, token.width, line.height), RunSize(run, style),
                                  RunBold(run, style), run.color, run.link});
            }
            x += token.width;
        }
        top = bottom;
    }
    return pieces;
}
