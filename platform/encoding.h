// platform/encoding.h: text encodings and byte-to-text forms. UTF-8 is the text form of std::string
// everywhere in the game; UTF-16 code units are the network's string form. Decoding never throws: malformed
// input is replaced (U+FFFD in text, '?' in ASCII) or reported as an error where the result would be wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace Encoding {
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One byte per character: the character itself up to U+007F, 0x3F ('?') for everything above. The UTF-8 form
// is decoded to code points first, so "£" gives one 0x3F and not two; a surrogate pair counts as one character.
Bytes AsciiBytes(std::u16string_view text);
Bytes AsciiBytes(std::string_view utf8);

// UTF-8 bytes of a text, with or without the byte-order mark.
Bytes Utf8Bytes(std::string_view text, bool withBom = false);
bool HasUtf8Bom(ByteView bytes);
// The text of UTF-8 bytes: a leading byte-order mark is dropped, malformed sequences become U+FFFD.
std::string DecodeUtf8(ByteView bytes);
std::string_view StripUtf8Bom(std::string_view text);
bool IsValidUtf8(std::string_view text);
// Characters (code points) of UTF-8 text: every byte that does not continue a sequence.
int CodePointCount(std::string_view utf8);

std::u16string Utf8ToUtf16(std::string_view utf8);     // malformed sequences become U+FFFD
std::string Utf16ToUtf8(std::u16string_view utf16);    // lone surrogates become U+FFFD

struct BytesDecode {
    std::optional<Bytes> value;
    std::string error;
};

// Standard base64 (RFC 4648 alphabet, '=' padding).
std::string Base64Encode(ByteView bytes);
BytesDecode Base64Decode(std::string_view text);   // a character outside the alphabet or bad padding is an error

std::string HexEncode(ByteView bytes, bool upperCase = false);
BytesDecode HexDecode(std::string_view text);      // either case; odd length or a non-hex character is an error

// A random (version 4) GUID as text: 8-4-4-4-12 lowercase hex digits.
std::string NewGuid();
}  // namespace Encoding
