/*
 * Turns a text into a nickname: GetName hashes it, and NameOfHash takes both the animal and the
 * number from that one hash.
 */
#include "multiplayer/match/NameGenerator.h"

#include <array>
#include <cstdio>

#include "platform/hash.h"

namespace {
constexpr std::array<const char*, 22> kNameGeneratorAnimals = {
    "Ant",  "Bear",  "Crow",  "Dog",  "Eel", "Frog",   "Gopher", "Heron", "Ibex",  "Jerboa",  "Koala",
    "Llama", "Moth", "Newt", "Owl", "Puffin", "Rabbit", "Snake", "Trout", "Vulture", "Wolf", "Zebra"};
}  // namespace

std::string NameGenerator::GetName(std::string_view userId)
{
    return NameOfHash(static_cast<std::int32_t>(StableHash32(userId)));
}

std::string NameGenerator::NameOfHash(std::int32_t hash)
{
    // Times its sign, wrapping: the lowest value stays negative, and so do its remainders.
    const std::int32_t sign = hash < 0 ? -1 : 1;
    // Multiplied as unsigned because negating the lowest value would overflow a signed integer.
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(hash) * static_cast<std::uint32_t>(sign));
    // For hash -45, n is 45: 45 % 22 = 1 picks "Bear" and the name is "Bear045". Remainder 21 and
    // negative ones give "Zebra", so the lowest hash gives "Zebra-648".
    const std::int32_t animal = n % 22;
    const char* name = animal >= 0 && animal <= 20 ? kNameGeneratorAnimals[static_cast<std::size_t>(animal)] : "Zebra";
    char number[16];
    std::snprintf(number, sizeof number, "%03d", n % 1000);
    return std::string(name) + number;
}
