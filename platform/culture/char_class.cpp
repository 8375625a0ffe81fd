/*
 * Scans UTF-8 text one code point at a time until ICU's category data names a number.
 */
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/culture.h"

std::size_t FindFirstNumberCharacter(std::string_view utf8)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::int32_t offset = 0;
    while (offset < length) {
        const std::int32_t start = offset;
        UChar32 character = 0;
        U8_NEXT(bytes, offset, length, character);
        if (character < 0) continue;   // a malformed byte is no number
        const auto category = static_cast<UCharCategory>(u_charType(character));
        if (category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER) {
            // U8_NEXT has already moved offset past the character, hence the saved start: in "é7"
            // the result is 2, as é takes two bytes.
            return static_cast<std::size_t>(start);
        }
    }
    return std::string_view::npos;
}
