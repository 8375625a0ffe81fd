// Private room codes: six standard-base64 characters carrying a 32-bit word (its low 5 bits the UTC hour count
// modulo 32, the rest random) and four check bits, one copied from each byte of the word. A code is valid only in
// the UTC hour it was made in, and again every 32 hours after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ServerTools {
public:
    // Hours since 0001-01-01 00:00 UTC, modulo 32, of a UTC time in 100-ns ticks (now when not given).
    static std::uint32_t CurrentHour();
    static std::uint32_t CurrentHour(std::int64_t utcTicks);

    static std::string GeneratePrivateRoomPass();
    // The code for a given random word and UTC time.
    static std::string GeneratePrivateRoomPass(std::int32_t random, std::int64_t utcTicks);

    // Six base64 characters with matching check bits, made in the hour of the time (now when not given).
    static bool CheckValidPrivateRoomPass(std::string_view code);
    static bool CheckValidPrivateRoomPass(std::string_view code, std::int64_t utcTicks);

    // Makes and checks 1000 codes; logs "Test fail" and gives false at the first that fails.
    static bool UnitTest();

    // Bit idx (0-7) of b, as 0 or 1.
    static int GetBit(std::uint8_t b, int idx);

    // The bit of byte k (0-3) that check bit 4 + k of byte 4 copies.
    static constexpr int kCheckedBit[4] = {5, 6, 1, 3};
};
