/*
 * Converts between UTF-8, UTF-16, ASCII, base64 and hex, and makes random GUIDs. The text
 * conversions share one loop: a NextCodePoint overload decodes a code point and advances the
 * position, and the caller writes it in the target form. Each step consumes at least one byte or
 * unit, so the loops end on malformed input too. The base64 and hex decoders instead return an
 * error without a value when they meet input they cannot read. Apart from NewGuid's per-thread
 * generator, no state outlives a call.
 */
#include "platform/encoding.h"

#include <array>
#include <cstring>
#include <random>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at `at` and moves `at` past it. A malformed sequence consumes one byte and
// yields U+FFFD, so decoding always makes progress.
char32_t NextCodePoint(std::string_view text, std::size_t& at)
{
    // The lead byte is consumed before any check, so each early return below leaves `at` one past
    // it. Callers must pass `at` inside the text.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the number of continuation bytes, its low bits the first part
    // of the value. `minimum` is the smallest value that needs this length.
    if ((lead & 0xE0) == 0xC0) { extra = 1; point = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; point = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; point = lead & 0x07; minimum = 0x10000; }
    else return kReplacement;
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (at + static_cast<std::size_t>(extra) > text.size()) return kReplacement;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        point = (point << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode and surrogates. C0 80 decodes to 0, below the
    // minimum 0x80, so it yields U+FFFD, and the 80 left over yields another.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return kReplacement;
    // Continuation bytes are skipped only once the whole sequence has passed.
    at += static_cast<std::size_t>(extra);
    return point;
}

// Expects a code point up to 0x10FFFF, which both decoders guarantee. U+20AC takes the three-byte
// branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes one code point of UTF-16 and moves `at` past it; a lone surrogate yields U+FFFD.
char32_t NextCodePoint(std::u16string_view text, std::size_t& at)
{
    const char16_t unit = text[at++];
    // The low half is consumed only if it completes the pair; otherwise the next unit is decoded
    // on its own in the following call.
    if (IsHighSurrogate(unit) && at < text.size() && IsLowSurrogate(text[at])) {
        const char16_t low = text[at++];
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return kReplacement;
    return unit;
}

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c)
{
    // '=' is not in the alphabet and gives -1, so padding in a wrong place is reported as a bad
    // character.
    const std::size_t at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

namespace Encoding {
Bytes AsciiBytes(std::u16string_view text)
{
    Bytes bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t point = NextCodePoint(text, at);
        // A lone surrogate arrives as U+FFFD, which is above 0x7F and so becomes '?' too.
        bytes.push_back(point < 0x80 ? static_cast<std::uint8_t>(point) : 0x3F);
    }
    return bytes;
}

Bytes AsciiBytes(std::string_view utf8)
{
    Bytes bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t point = NextCodePoint(utf8, at);
        bytes.push_back(point < 0x80 ? static_cast<std::uint8_t>(point) : 0x3F);
    }
    return bytes;
}

Bytes Utf8Bytes(std::string_view text, bool withBom)
{
    const std::size_t prefix = withBom ? kUtf8Bom.size() : 0;
    Bytes bytes(prefix + text.size());
    if (withBom) std::memcpy(bytes.data(), kUtf8Bom.data(), prefix);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(bytes.data() + prefix, text.data(), text.size());
    return bytes;
}

bool HasUtf8Bom(ByteView bytes) { return AsText(bytes).starts_with(kUtf8Bom); }

std::string_view StripUtf8Bom(std::string_view text)
{
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    return text;
}

std::string DecodeUtf8(ByteView bytes)
{
    const std::string_view text = StripUtf8Bom(AsText(bytes));
    // Valid text is copied whole; only malformed text goes through decoding and encoding again.
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) AppendUtf8(out, NextCodePoint(text, at));
    return out;
}

int CodePointCount(std::string_view utf8)
{
    int count = 0;
    // Nothing is validated: a stray continuation byte adds nothing here, though DecodeUtf8 would
    // turn it into a character.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // A malformed sequence moves `at` by one byte, so the distance from here tells it from a
        // U+FFFD present in the text.
        const std::size_t start = at;
        const char32_t point = NextCodePoint(text, at);
        // U+FFFD itself is valid when it was spelled out in full (three bytes).
        if (point == kReplacement && at - start != 3) return false;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: no UTF-8 sequence gives more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t point = NextCodePoint(utf8, at);
        if (point < 0x10000) {
            out += static_cast<char16_t>(point);
        } else {
            // Splits the value above 0x10000 into two ten-bit halves: 0x1F600 leaves 0xF600, which
            // gives D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t at = 0; at < utf16.size();) AppendUtf8(out, NextCodePoint(utf16, at));
    return out;
}

std::string Base64Encode(ByteView bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes make (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        // Bytes missing from the last group count as zero bits. The single byte 0x4D gives
        // 0x4D0000, whose first two sextets, 19 and 16, are written as TQ, followed by two '='.
        const std::uint32_t group = (static_cast<std::uint32_t>(bytes[at]) << 16) |
                                    (left > 1 ? static_cast<std::uint32_t>(bytes[at + 1]) << 8 : 0) |
                                    (left > 2 ? static_cast<std::uint32_t>(bytes[at + 2]) : 0);
        out += kBase64Alphabet[(group >> 18) & 0x3F];
        out += kBase64Alphabet[(group >> 12) & 0x3F];
        out += left > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=';
        out += left > 2 ? kBase64Alphabet[group & 0x3F] : '=';
    }
    return out;
}

BytesDecode Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0) return {std::nullopt, "base64 text length is not a multiple of 4"};
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // Only the last group may be padded, by one or two '='. A '=' in third place counts only
        // if the fourth is one as well.
        const int padding = last ? (text[at + 3] == '=') + (text[at + 2] == '=' && text[at + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[at + static_cast<std::size_t>(i)];
            // Padded places add zero bits to keep the group 24 bits wide, and the tests below
            // leave out the bytes they stand for: TQ== gives 0x4D alone.
            const int value = i >= 4 - padding ? 0 : Base64Value(c);
            if (value < 0) return {std::nullopt, "base64 text has a bad character at " + std::to_string(at + i)};
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
    }
    return {std::move(out), {}};
}

std::string HexEncode(ByteView bytes, bool upperCase)
{
    const std::string_view digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

BytesDecode HexDecode(std::string_view text)
{
    if (text.size() % 2 != 0) return {std::nullopt, "hex text has an odd length"};
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const int high = HexValue(text[at]);
        const int low = HexValue(text[at + 1]);
        // The position is that of the pair's first digit, whichever of the two is bad.
        if (high < 0 || low < 0) return {std::nullopt, "hex text has a bad character near " + std::to_string(at)};
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return {std::move(out), {}};
}

std::string NewGuid()
{
    // One generator per thread, seeded at that thread's first call, so concurrent calls share no
    // state and need no lock.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t random = generator();
        // Spreads each 64-bit number over eight bytes, lowest first, so two numbers fill the
        // array.
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(random >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);   // RFC 4122 variant
    const std::string hex = HexEncode(bytes);
    // Bytes 6 and 8 start at hex digits 12 and 16, so the version and variant digits open the
    // third and fourth groups.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}
}  // namespace Encoding
