/*
 * Turns the two hex texts of the build settings into 8-byte blocks while compiling. The length and
 * digits are checked first, so a malformed setting stops the build.
 */
#include "playerdata/SaveCipherSettings.h"

#include <string_view>

namespace {
constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is no hex digit; 'b' and 'B' both give 11.
    return -1;
}

constexpr bool IsBlockHex(std::string_view hex)
{
    if (hex.size() != 16) return false;
    for (char c : hex) {
        if (HexDigit(c) < 0) return false;
    }
    return true;
}

constexpr DesBlock BlockFromHex(std::string_view hex)
{
    // Expects text that IsBlockHex accepts, since it does no checks itself. Each pair of digits
    // makes one byte, high digit first: "3f" gives 3 * 16 + 15 = 63.
    DesBlock block{};
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    return block;
}

static_assert(IsBlockHex(TORVANE_SAVE_CIPHER_KEY_HEX), "TORVANE_SAVE_CIPHER_KEY_HEX must be 8 bytes as 16 hex digits");
static_assert(IsBlockHex(TORVANE_SAVE_CIPHER_IV_HEX), "TORVANE_SAVE_CIPHER_IV_HEX must be 8 bytes as 16 hex digits");
}  // namespace

const SaveCipherSettings& SaveCipherSettings::Build()
{
    static constexpr SaveCipherSettings kSettings{BlockFromHex(TORVANE_SAVE_CIPHER_KEY_HEX),
                                                  BlockFromHex(TORVANE_SAVE_CIPHER_IV_HEX)};
    return kSettings;
}
