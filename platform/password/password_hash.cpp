/*
 * Turns passwords into self-describing text records and checks typed passwords against them, using
 * PBKDF2 with HMAC-SHA-256. Hashing and parsing enforce the same salt and iteration limits, so a
 * record written here can be read back. Verification takes the salt and iteration count from the
 * record, derives the hash again and compares the two.
 */
#include "platform/password_hash.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <sys/random.h>
#include <vector>

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>

namespace {
constexpr std::size_t kHashBytes = 32;
constexpr std::size_t kFreshSaltBytes = 16;
constexpr std::size_t kMinSaltBytes = 8;
constexpr std::size_t kMaxSaltBytes = 64;

std::string ToHex(ByteView bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Bytes> FromHex(std::string_view text)
{
    if (text.size() % 2 != 0) return std::nullopt;
    // Two digits make one byte, so an odd length has been refused by now. \"4f\" gives 4 << 4 |
    // 15, which is 79; capital digits are read as well.
    Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

Bytes Derive(std::string_view password, ByteView salt, unsigned iterations)
{
    Bytes hash(kHashBytes);
    pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()), iterations,
                       salt.size(), salt.data(), hash.size(), hash.data());
    return hash;
}

struct StoredHash {
    unsigned iterations = 0;
    Bytes salt;
    Bytes hash;
};

// "scheme$iterations$salt$hash", each part present and in range.
std::optional<StoredHash> ParseStored(std::string_view text)
{
    std::vector<std::string_view> parts;
    // Empty parts are kept, so a trailing '$' makes a fifth part and the record fails the count
    // below.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('$', start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (parts.size() != 4 || parts[0] != kPasswordHashScheme) return std::nullopt;
    StoredHash stored;
    const char* end = parts[1].data() + parts[1].size();
    const auto [stop, error] = std::from_chars(parts[1].data(), end, stored.iterations);
    // The number must fill its whole part: \"1000x\" stops early and is refused, and a value too
    // large for unsigned reports an error.
    if (parts[1].empty() || error != std::errc{} || stop != end) return std::nullopt;
    // The upper limit also bounds how long a check can take, because the count from the record
    // sets the work Derive does.
    if (stored.iterations == 0 || stored.iterations > kPasswordHashMaxIterations) return std::nullopt;
    std::optional<Bytes> salt = FromHex(parts[2]);
    std::optional<Bytes> hash = FromHex(parts[3]);
    if (!salt || salt->size() < kMinSaltBytes || salt->size() > kMaxSaltBytes) return std::nullopt;
    if (!hash || hash->size() != kHashBytes) return std::nullopt;
    stored.salt = std::move(*salt);
    stored.hash = std::move(*hash);
    return stored;
}
}  // namespace

PasswordHashResult HashPasswordWithSalt(std::string_view password, ByteView salt, unsigned iterations)
{
    if (password.empty()) return {{}, "an empty password cannot be hashed: it would never match"};
    if (iterations == 0 || iterations > kPasswordHashMaxIterations)
        return {{}, "the iteration count " + std::to_string(iterations) + " is out of range"};
    if (salt.size() < kMinSaltBytes || salt.size() > kMaxSaltBytes)
        return {{}, "the salt must hold 8 to 64 bytes, not " + std::to_string(salt.size())};
    // With a fresh 16-byte salt the record ends in 32 hex digits of salt, a '$' and 64 digits of
    // hash.
    const Bytes hash = Derive(password, salt, iterations);
    return {std::string(kPasswordHashScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt) + "$" +
                ToHex(hash),
            {}};
}

PasswordHashResult HashPassword(std::string_view password, unsigned iterations)
{
    Bytes salt(kFreshSaltBytes);
    // A failure returns -1 and a short read returns fewer bytes; both differ from the full size,
    // so a partly filled salt is never used.
    if (::getrandom(salt.data(), salt.size(), 0) != static_cast<ssize_t>(salt.size()))
        return {{}, "the operating system gave no random bytes for the salt"};
    return HashPasswordWithSalt(password, salt, iterations);
}

bool VerifyPassword(std::string_view typed, std::string_view storedHash)
{
    if (typed.empty()) return false;
    const std::optional<StoredHash> stored = ParseStored(storedHash);
    if (!stored) return false;
    // Using the record's own count keeps older records valid when new ones are made with another
    // count.
    const Bytes hash = Derive(typed, stored->salt, stored->iterations);
    // The comparison takes the same time wherever the bytes differ. Reading hash.size() bytes from
    // both is in range because ParseStored accepts just 32-byte hashes.
    return memeql_sec(hash.data(), stored->hash.data(), hash.size()) != 0;
}
