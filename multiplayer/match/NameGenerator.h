// Default nicknames: an animal and a three-digit number picked by a stable hash of a text (a new GUID's, so the
// name is random; the same text always gives the same name).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class NameGenerator {
public:
    static std::string GetName(std::string_view userId);
    // The name a 32-bit hash value gives.
    static std::string NameOfHash(std::int32_t hash);
};
