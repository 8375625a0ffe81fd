// platform/password_hash.h: salted password hashes for passwords that sit in configuration data. A stored hash
// reads "pbkdf2-sha256$<iterations>$<salt in hex>$<hash in hex>" (PBKDF2-HMAC-SHA256, 32-byte hash), so the
// clear text never travels with the configuration. Checking hashes what was typed and compares in constant
// time; an empty input, an empty stored value and anything malformed never match.
#pragma once

#include <string>
#include <string_view>

#include "platform/bytes.h"

inline constexpr unsigned kPasswordHashDefaultIterations = 100000;
// A stored hash asking for more rounds than this is refused: the check runs on the main thread.
inline constexpr unsigned kPasswordHashMaxIterations = 1000000;
inline constexpr std::string_view kPasswordHashScheme = "pbkdf2-sha256";

struct PasswordHashResult {
    std::string value;   // the stored form; empty on failure
    std::string error;
    bool ok() const { return error.empty(); }
};

// A fresh random 16-byte salt from the operating system.
PasswordHashResult HashPassword(std::string_view password, unsigned iterations = kPasswordHashDefaultIterations);
// The same with a given salt (8 to 64 bytes), for repeatable hashes.
PasswordHashResult HashPasswordWithSalt(std::string_view password, ByteView salt, unsigned iterations);

bool VerifyPassword(std::string_view typed, std::string_view storedHash);
