/*
 * Makes and checks private room codes. Generation packs the hour and the random bits into four
 * bytes, adds a fifth holding check bits, and keeps six base64 characters; checking rebuilds the
 * five bytes and compares check bits and hour. The overloads without a time read the clock and
 * call the ones that take it.
 */
#include "multiplayer/match/ServerTools.h"

#include <array>

#include "frame/GameHost.h"
#include "platform/encoding.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/utc_clock.h"

namespace {
constexpr std::int64_t kServerToolsTicksPerHour = 36'000'000'000LL;

bool ServerToolsIsBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::int32_t ServerToolsRandomWord()
{
    static SystemRandom random;
    return random.NextSigned32();
}
}  // namespace

std::uint32_t ServerTools::CurrentHour() { return CurrentHour(UtcTicksNow()); }

std::uint32_t ServerTools::CurrentHour(std::int64_t utcTicks)
{
    return static_cast<std::uint32_t>((utcTicks / kServerToolsTicksPerHour) % 32);
}

int ServerTools::GetBit(std::uint8_t b, int idx) { return (b >> idx) & 1; }

std::string ServerTools::GeneratePrivateRoomPass() { return GeneratePrivateRoomPass(ServerToolsRandomWord(), UtcTicksNow()); }

std::string ServerTools::GeneratePrivateRoomPass(std::int32_t random, std::int64_t utcTicks)
{
    // The random word's low five bits give way to the hour, which fits because it is below 32.
    const std::uint32_t word = (static_cast<std::uint32_t>(random) & ~0x1Fu) | CurrentHour(utcTicks);
    std::array<std::uint8_t, 5> bytes{};
    for (int k = 0; k < 4; ++k) bytes[k] = static_cast<std::uint8_t>(word >> (8 * k));
    // The check bits fill the upper half of byte 4; its lower half stays zero.
    for (int k = 0; k < 4; ++k) bytes[4] |= static_cast<std::uint8_t>(GetBit(bytes[k], kCheckedBit[k]) << (4 + k));
    // Six characters carry 36 bits, the four bytes and the check bits. The dropped ending is
    // always "A=". Random 0x20 in hour 5 gives bytes 25 00 00 00 10 and the code "JQAAAB".
    return Encoding::Base64Encode(bytes).substr(0, 6);
}

bool ServerTools::CheckValidPrivateRoomPass(std::string_view code) { return CheckValidPrivateRoomPass(code, UtcTicksNow()); }

bool ServerTools::CheckValidPrivateRoomPass(std::string_view code, std::int64_t utcTicks)
{
    if (code.size() != 6) return false;
    for (char c : code)
        if (!ServerToolsIsBase64Char(c)) return false;
    // Puts back the ending cut off in generation, so the text decodes to five bytes again.
    const Encoding::BytesDecode decoded = Encoding::Base64Decode(std::string(code) + "A=");
    if (!decoded.value || decoded.value->size() != 5) return false;
    const Bytes& bytes = *decoded.value;
    for (int k = 0; k < 4; ++k)
        if (GetBit(bytes[4], 4 + k) != GetBit(bytes[k], kCheckedBit[k])) return false;
    return (bytes[0] & 0x1Fu) == CurrentHour(utcTicks);
}

bool ServerTools::UnitTest()
{
    for (int i = 0; i < 1000; ++i) {
        // One time serves both making and checking, so an hour change in between cannot fail the
        // test.
        const std::int64_t now = UtcTicksNow();
        if (CheckValidPrivateRoomPass(GeneratePrivateRoomPass(ServerToolsRandomWord(), now), now)) continue;
        if (Engine* engine = GameHost::TryEngine()) engine->log().Error("Test fail");
        return false;
    }
    return true;
}
