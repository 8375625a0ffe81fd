/*
 * Builds error bodies through JsonValue, which escapes the text, and makes tokens of 8 random
 * 32-bit words with 8 hex digits each.
 */
#include "ServiceAnswers.h"

#include <cstdint>
#include <random>

#include "platform/json.h"

ServiceResponse ServiceErrorAnswer(int status, const std::string& error)
{
    JsonValue body = JsonValue::MakeObject();
    body.Set("error", error);
    return {.status = status, .headers = {}, .body = body.Dump()};
}

std::string RandomServiceToken()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string token;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t word = device();
        // The lowest four bits come first: the word 0x12345678 is written "87654321".
        for (int nibble = 0; nibble < 8; ++nibble) token.push_back(kHex[(word >> (4 * nibble)) & 15]);
    }
    return token;
}
