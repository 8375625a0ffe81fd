// The markup reader of text labels: one pass over the text, keeping a stack per tag kind.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "platform/ui_text.h"
#include "platform/encoding.h"

namespace {

// Works byte by byte, so tag names, attribute keys and colour names can be compared without regard
// to case.
std::string Lower(std::string_view text)
{
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Removes one pair of matching quotes after trimming: "red" in quotes becomes red, while a lone
// quote or two different ones stay. Spaces inside the quotes are kept. The result is a view into
// the caller's text and must not outlive it.
std::string_view Unquote(std::string_view text)
{
    text = Trim(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

std::optional<float> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so it is dropped first and +4 reads as 4.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12px stops at p and gives nullopt, as does empty text.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// key=value pairs after a tag's name; values may be quoted.
std::vector<std::pair<std::string, std::string>> Attributes(std::string_view body)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t at = 0;
    // Each pass moves forward, since a key, an equals sign or a run of spaces is consumed. For
    // example, name="a b" tint=red gives (name, a b) and (tint, red).
    while (at < body.size()) {
        while (at < body.size() && body[at] == ' ') ++at;
        const std::size_t keyStart = at;
        while (at < body.size() && body[at] != '=' && body[at] != ' ') ++at;
        std::string key = Lower(body.substr(keyStart, at - keyStart));
        std::string value;
        if (at < body.size() && body[at] == '=') {
            ++at;
            const std::size_t valueStart = at;
            if (at < body.size() && (body[at] == '"' || body[at] == '\'')) {
                // A quoted value may hold spaces. The slice taken below still includes both
                // quotes, which Unquote then removes; without a closing quote it runs to the end
                // of body.
                const char quote = body[at++];
                while (at < body.size() && body[at] != quote) ++at;
                if (at < body.size()) ++at;
            } else {
                while (at < body.size() && body[at] != ' ') ++at;
            }
            value = std::string(Unquote(body.substr(valueStart, at - valueStart)));
        }
        // Trailing spaces, or an equals sign with nothing before it, leave an empty key, and that
        // pair is dropped. A key without an equals sign is kept with an empty value.
        if (!key.empty()) pairs.emplace_back(std::move(key), std::move(value));
    }
    return pairs;
}

// Parse feeds this Text and Tag calls in reading order and then Finish once. The style in current
// reflects the tags open at that moment, and Flush must come before a style change so that each
// run has one style. Text goes to current and plainText together, so after Finish the runs joined
// in order equal plainText.
class Reader {
public:
    RichText result;

    void Text(std::string_view text)
    {
        if (text.empty()) return;
        current.text.append(text);
        result.plainText.append(text);
    }

    // False when the tag is not one of ours; it is then shown as written.
    bool Tag(std::string_view body)
    {
        const bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        // The name ends at the first equals sign or space: color=#f00 splits into color and #f00.
        // With neither, nameEnd is npos, the whole body is the name and value is empty.
        const std::size_t nameEnd = body.find_first_of("= ");
        const std::string name = Lower(body.substr(0, nameEnd));
        const std::string_view value = nameEnd == std::string_view::npos ? std::string_view{} : body.substr(nameEnd + 1);
        if (closing) return Close(name);
        if (name == "b") return Restyle([](TextRun& run) { run.bold = true; }, bolds);
        if (name == "i") return Restyle([](TextRun& run) { run.italic = true; }, italics);
        if (name == "br") {
            // The break is ordinary text, so it joins the current run without splitting it and
            // counts as a character.
            Text("\n");
            return true;
        }
        if (name == "color") return OpenColor(Unquote(value));
        if (name == "size") return OpenSize(Unquote(value));
        if (name == "link") return OpenLink(Unquote(value));
        if (name == "line-height") return OpenLineHeight(Unquote(value));
        if (name == "voffset") {
            // The tag has no effect on the runs; counting it lets Close swallow the matching
            // closing tag instead of showing it.
            ++ignoredOpen[name];
            return true;
        }
        // The rest is passed with its equals sign still in place, because Sprite uses that sign to
        // tell an asset value from a plain attribute list.
        if (name == "sprite") return Sprite(body.substr(std::string("sprite").size()));
        return false;
    }

    void Finish()
    {
        // The last stretch of text has no tag after it to flush it, so without this call it would
        // be missing from runs.
        Flush();
        result.characterCount = Encoding::CodePointCount(result.plainText);
    }

private:
    template <class Change>
    bool Restyle(Change change, int& depth)
    {
        // Text gathered so far must leave with the old style before current changes.
        Flush();
        ++depth;
        change(current);
        return true;
    }

    bool OpenColor(std::string_view value)
    {
        const auto color = ParseHtmlColor(value);
        // The value is checked before anything changes, so a refused tag leaves the run and the
        // stack untouched and Parse can show it as text.
        if (!color) return false;
        Flush();
        colors.push_back(*color);
        current.color = *color;
        return true;
    }

    bool OpenSize(std::string_view value)
    {
        const bool percent = !value.empty() && value.back() == '%';
        const auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
        if (!number) return false;
        Flush();
        // One half of the pair is set and the other empty: 24 gives (24, none) and 150% gives
        // (none, 150). Both halves are copied to current, so an outer percentage cannot linger
        // beside an inner absolute size.
        sizes.push_back({percent ? std::optional<float>() : number, percent ? number : std::optional<float>()});
        current.size = sizes.back().first;
        current.sizePercent = sizes.back().second;
        return true;
    }

    // "N%" of the line's own height, or N in the label's units.
    bool OpenLineHeight(std::string_view value)
    {
        const bool percent = !value.empty() && value.back() == '%';
        const auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
        // Zero is accepted, while a negative height makes the whole tag appear as text.
        if (!number || *number < 0.0f) return false;
        Flush();
        lineHeights.push_back({percent ? std::optional<float>() : number, percent ? number : std::optional<float>()});
        current.lineHeight = lineHeights.back().first;
        current.lineHeightPercent = lineHeights.back().second;
        return true;
    }

    bool OpenLink(std::string_view value)
    {
        Flush();
        // Any value is accepted, even an empty one, and it still takes a place on the stack for
        // its closing tag to remove.
        links.emplace_back(value);
        current.link = links.back();
        return true;
    }

    bool Sprite(std::string_view rest)
    {
        // A sprite adds nothing to the text and does not split the run; it is tied to the text by
        // characterIndex alone.
        InlineSprite sprite;
        rest = Trim(rest);
        if (!rest.empty() && rest.front() == '=') {
            rest.remove_prefix(1);
            std::size_t end = rest.size();
            if (!rest.empty() && rest.front() == '"') {
                // With no closing quote, find returns npos, adding 1 wraps to 0, and the next line
                // turns that into the full length. For a quoted icons the closing quote is at 6,
                // so end is 7 and both quotes are included for Unquote.
                end = std::min(rest.size(), rest.find('"', 1) + 1);
                if (end == 0) end = rest.size();
            } else {
                end = std::min(rest.size(), rest.find(' '));
            }
            sprite.asset = std::string(Unquote(rest.substr(0, end)));
            rest = rest.substr(end);
        }
        for (const auto& [key, value] : Attributes(rest)) {
            if (key == "name") sprite.name = value;
            // An unreadable index becomes -1, and a fraction is cut off, so 2.7 gives 2.
            if (key == "index") sprite.index = static_cast<int>(ParseNumber(value).value_or(-1.0f));
            // Both keys write the same field, so the later one wins.
            if (key == "color" || key == "tint") sprite.color = ParseHtmlColor(value);
        }
        // Counts the characters before the sprite: in ab<sprite=x>c the index is 2. plainText
        // already holds the unflushed text, so no Flush is needed for this.
        sprite.characterIndex = Encoding::CodePointCount(result.plainText);
        result.sprites.push_back(std::move(sprite));
        return true;
    }

    // Looks at the named kind alone, so tags may overlap: in <b><i>x</b>y</i> the y is italic but
    // not bold. A closing tag with nothing open returns false and is shown as written.
    bool Close(const std::string& name)
    {
        if (name == "b" && bolds > 0) return Unstyle([](TextRun& run, int depth) { run.bold = depth > 0; }, bolds);
        if (name == "i" && italics > 0) return Unstyle([](TextRun& run, int depth) { run.italic = depth > 0; }, italics);
        if (name == "color" && !colors.empty()) {
            Flush();
            colors.pop_back();
            // The style returns to that of the enclosing tag, or to unset when this was the
            // outermost one.
            current.color = colors.empty() ? std::optional<Color>() : colors.back();
            return true;
        }
        if (name == "size" && !sizes.empty()) {
            Flush();
            sizes.pop_back();
            current.size = sizes.empty() ? std::optional<float>() : sizes.back().first;
            current.sizePercent = sizes.empty() ? std::optional<float>() : sizes.back().second;
            return true;
        }
        if (name == "link" && !links.empty()) {
            Flush();
            links.pop_back();
            current.link = links.empty() ? std::string() : links.back();
            return true;
        }
        if (name == "line-height" && !lineHeights.empty()) {
            Flush();
            lineHeights.pop_back();
            current.lineHeight = lineHeights.empty() ? std::optional<float>() : lineHeights.back().first;
            current.lineHeightPercent = lineHeights.empty() ? std::optional<float>() : lineHeights.back().second;
            return true;
        }
        if (name == "voffset" && ignoredOpen[name] > 0) {
            --ignoredOpen[name];
            return true;
        }
        return false;
    }

    template <class Change>
    bool Unstyle(Change change, int& depth)
    {
        Flush();
        // The depth must drop before change runs, because the callback decides from the depth that
        // is left. In <b><b>x</b>y</b> it is still 1 at y, which stays bold.
        --depth;
        change(current, depth);
        return true;
    }

    void Flush()
    {
        // Skipping empty text keeps tags that enclose nothing, or follow each other directly, from
        // producing empty runs.
        if (current.text.empty()) return;
        result.runs.push_back(current);
        // Clears the text alone; the style stays in current for what follows.
        current.text.clear();
    }

    TextRun current;
    int bolds = 0;
    int italics = 0;
    std::vector<Color> colors;
    // First is the absolute size, second the percentage; lineHeights uses the same layout.
    std::vector<std::pair<std::optional<float>, std::optional<float>>> sizes;
    std::vector<std::string> links;
    std::vector<std::pair<std::optional<float>, std::optional<float>>> lineHeights;
    std::map<std::string, int> ignoredOpen;
};

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text)
{
    text = Unquote(text);
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        static const std::pair<const char*, Color> kNames[] = {
            {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},       {"blue", {0, 0, 1, 1}},
            {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
            {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},        {"orange", {1, 0.647f, 0, 1}},
            {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        };
        const std::string name = Lower(text);
        for (const auto& [known, color] : kNames) {
            if (name == known) return color;
        }
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    // Checking the length first also bounds the value to eight hex digits, which fit in 32 bits.
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned value = 0;
    const auto parsed = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (parsed.ec != std::errc() || parsed.ptr != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 3) {
        // Multiplying by 17 doubles a hex digit: in #F80 the 8 becomes 0x88, that is 136, or about
        // 0.533.
        const auto digit = [value](int shift) { return static_cast<float>((value >> shift) & 0xF) * 17.0f / 255.0f; };
        return Color{digit(8), digit(4), digit(0), 1.0f};
    }
    // Appends an opaque alpha so that both lengths share the byte order below: #FF8000 becomes
    // 0xFF8000FF.
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    const auto byte = [value](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return Color{byte(24), byte(16), byte(8), byte(0)};
}

RichText RichText::Parse(std::string_view markup)
{
    Reader reader;
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t open = markup.find('<', at);
        if (open == std::string_view::npos) {
            reader.Text(markup.substr(at));
            break;
        }
        reader.Text(markup.substr(at, open - at));
        // Tested before ordinary tags so that markup inside the block reaches Text unread. The
        // match is exact, including case, and an unclosed block runs to the end of the markup.
        if (markup.substr(open, kNoParseOpen.size()) == kNoParseOpen) {
            const std::size_t start = open + kNoParseOpen.size();
            const std::size_t close = markup.find(kNoParseClose, start);
            reader.Text(markup.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start));
            at = close == std::string_view::npos ? markup.size() : close + kNoParseClose.size();
            continue;
        }
        const std::size_t end = markup.find('>', open);
        const std::size_t nextOpen = markup.find('<', open + 1);
        // A < without its own > is literal. In "a < b <i>c" the first one meets another < before
        // any >, so that single character is output and the scan resumes right after it, still
        // finding <i>.
        if (end == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < end)) {
            reader.Text(markup.substr(open, 1));
            at = open + 1;
            continue;
        }
        if (!reader.Tag(markup.substr(open + 1, end - open - 1))) reader.Text(markup.substr(open, end - open + 1));
        at = end + 1;
    }
    reader.Finish();
    return reader.result;
}

// Nothing is read as markup here, so tags stay visible as text. Empty input gives no runs, as it
// does in Parse.
RichText RichText::Plain(std::string_view text)
{
    RichText result;
    result.plainText = std::string(text);
    if (!text.empty()) result.runs.push_back(TextRun{std::string(text)});
    result.characterCount = Encoding::CodePointCount(text);
    return result;
}
