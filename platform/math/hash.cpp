// StableHash32: FNV-1a, 32 bits, over UTF-16 code units decoded from UTF-8.
#include "platform/hash.h"

namespace {

constexpr std::uint32_t kOffsetBasis = 2166136261u;
constexpr std::uint32_t kPrime = 16777619u;
constexpr char32_t kReplacement = 0xFFFD;

std::uint32_t Fold(std::uint32_t hash, std::uint32_t unit) { return (hash ^ unit) * kPrime; }

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Decodes one code point at text[index] and advances index. Overlong forms, surrogates and values past
// U+10FFFF are invalid; an invalid lead byte or a truncated sequence consumes the bytes read so far.
char32_t DecodeUtf8(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80u) return lead;
    int length = 0;
    char32_t point = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0u) == 0xC0u) { length = 1; point = lead & 0x1Fu; minimum = 0x80; }
    else if ((lead & 0xF0u) == 0xE0u) { length = 2; point = lead & 0x0Fu; minimum = 0x800; }
    else if ((lead & 0xF8u) == 0xF0u) { length = 3; point = lead & 0x07u; minimum = 0x10000; }
    else return kReplacement;
    for (int i = 0; i < length; ++i) {
        if (index >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index]))) return kReplacement;
        point = (point << 6) | (static_cast<unsigned char>(text[index++]) & 0x3Fu);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return kReplacement;
    return point;
}

}   // namespace

std::uint32_t StableHash32(std::string_view utf8)
{
    std::uint32_t hash = kOffsetBasis;
    std::size_t index = 0;
    while (index < utf8.size()) {
        const char32_t point = DecodeUtf8(utf8, index);
        if (point < 0x10000) {
            hash = Fold(hash, point);
            continue;
        }
        const char32_t offset = point - 0x10000;
        hash = Fold(hash, 0xD800u + (offset >> 10));
        hash = Fold(hash, 0xDC00u + (offset & 0x3FFu));
    }
    return hash;
}

std::uint32_t StableHash32(std::u16string_view utf16)
{
    std::uint32_t hash = kOffsetBasis;
    for (const char16_t unit : utf16) hash = Fold(hash, unit);
    return hash;
}
