/*
 * Pins down the stored form of a password hash and the check against it. A stored value is one
 * string of four fields parted by '$': scheme, round count, salt in hex and hash in hex. Hashing
 * with a given salt is compared with a known result, while hashing without one has to put its
 * fresh salt into the string, because verification gets nothing but the typed password and that
 * string. Malformed strings count as a mismatch, and unusable inputs to hashing come back as a
 * result that is not ok.
 */
#include <gtest/gtest.h>

#include "platform/password_hash.h"

namespace {
const Bytes kSalt = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
// PBKDF2-HMAC-SHA256("open sesame", kSalt, 1000 rounds), computed by an independent implementation.
constexpr const char* kKnownHash =
    "pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$111d7870ba309c2ec0f57e584e4e314fc577046f365a791c67e56fab8127b1fa";
}  // namespace

TEST(PasswordHash, MatchesAnIndependentImplementation)
{
    // Password, salt and rounds are all fixed here, so the output is reproducible and can be
    // compared as a whole string.
    const PasswordHashResult hashed = HashPasswordWithSalt("open sesame", kSalt, 1000);
    ASSERT_TRUE(hashed.ok()) << hashed.error;
    EXPECT_EQ(hashed.value, kKnownHash);
}

TEST(PasswordHash, OnlyTheRightPasswordAgainstAWellFormedHashMatches)
{
    struct Case { const char* typed; std::string stored; bool matches; };
    const std::string good = kKnownHash;
    // "pbkdf2-sha256" has 13 characters, so good.substr(13) begins at the '$' before the rounds,
    // and rfind('$') + 1 is where the hash digits begin. Rows built this way keep the genuine hash
    // and spoil another field.
    const Case cases[] = {
        {"open sesame", good, true},
        {"open sesame ", good, false},
        {"Open sesame", good, false},
        {"", good, false},                                     // an empty input never matches
        {"open sesame", "", false},                            // nor does an unset value
        {"open sesame", "open sesame", false},                 // clear text in the configuration is not a hash
        {"open sesame", "pbkdf2-sha1" + good.substr(13), false},
        {"open sesame", "pbkdf2-sha256$0$00112233445566778899aabbccddeeff$" + good.substr(good.rfind('$') + 1), false},
        {"open sesame", "pbkdf2-sha256$99999999999$00112233445566778899aabbccddeeff$" +
                            good.substr(good.rfind('$') + 1), false},
        {"open sesame", "pbkdf2-sha256$1000$0011$" + good.substr(good.rfind('$') + 1), false},   // salt too short
        {"open sesame", good.substr(0, good.size() - 2), false},                                 // hash cut short
        {"open sesame", good + "$", false},
        {"open sesame", "pbkdf2-sha256$1000$zz112233445566778899aabbccddeeff$" + good.substr(good.rfind('$') + 1), false},
        {"open sesame", "pbkdf2-sha256$+1000$00112233445566778899aabbccddeeff$" + good.substr(good.rfind('$') + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "' against '" + c.stored + "'");
        EXPECT_EQ(VerifyPassword(c.typed, c.stored), c.matches);
    }
    std::string upper = good;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The loop also raised the scheme name to upper case. Putting it back leaves the hex digits as
    // the sole difference from the good hash.
    upper.replace(0, 13, "pbkdf2-sha256");
    EXPECT_TRUE(VerifyPassword("open sesame", upper)) << "hex digits in either case";
}

TEST(PasswordHash, FreshHashesUseDifferentSaltsAndStillVerify)
{
    const PasswordHashResult first = HashPassword("garage", 2000);
    const PasswordHashResult second = HashPassword("garage", 2000);
    ASSERT_TRUE(first.ok() && second.ok());
    // Password and rounds are equal, so the salt has to make the difference.
    EXPECT_NE(first.value, second.value);
    EXPECT_TRUE(VerifyPassword("garage", first.value));
    EXPECT_TRUE(VerifyPassword("garage", second.value));
    EXPECT_FALSE(VerifyPassword("garagE", first.value));
}

TEST(PasswordHash, RefusesWhatCouldNeverMatchOrWouldStallTheCheck)
{
    EXPECT_FALSE(HashPasswordWithSalt("", kSalt, 1000).ok());
    EXPECT_FALSE(HashPasswordWithSalt("x", kSalt, 0).ok());
    // Limits are tried on both sides: the maximum round count passes and one more fails, an 8-byte
    // salt passes and a 7-byte one fails.
    EXPECT_FALSE(HashPasswordWithSalt("x", kSalt, kPasswordHashMaxIterations + 1).ok());
    EXPECT_FALSE(HashPasswordWithSalt("x", Bytes(7, 1), 1000).ok());
    EXPECT_TRUE(HashPasswordWithSalt("x", Bytes(8, 1), kPasswordHashMaxIterations).ok());
}
