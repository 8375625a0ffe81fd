/*
 * Checks DES in CBC mode against a known vector, by round trips, with malformed input, and in
 * streaming form. The one-shot calls return a CipherResult holding either a value or an error
 * text, so tests look at the value before using it. The streaming classes are held to the one-shot
 * output as their reference.
 */
#include "platform/cipher.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace {
// The CBC example of FIPS 81; the reference gives the three blocks without padding.
const Bytes kKey = *Encoding::HexDecode("0123456789abcdef").value;
const Bytes kIv = *Encoding::HexDecode("1234567890abcdef").value;
const std::string kPlain = "Now is the time for all ";
const std::string kReferenceHex = "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6";

// The first argument is taken by value, so the caller's bytes stay unchanged unless the result is
// assigned back.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST(DesCbc, MatchesTheReferenceAndAddsAFullPaddingBlock)
{
    const CipherResult encrypted = DesCbc::Encrypt(AsByteView(kPlain), kKey, kIv);
    ASSERT_TRUE(encrypted.value) << encrypted.error;
    // The 24 bytes of text fill three blocks exactly, and padding is still added as a fourth. Only
    // the first 24 bytes can therefore be compared with the reference.
    ASSERT_EQ(encrypted.value->size(), 32u);
    EXPECT_EQ(Encoding::HexEncode(ByteView(*encrypted.value).first(24)), kReferenceHex);
    const CipherResult decrypted = DesCbc::Decrypt(*encrypted.value, kKey, kIv);
    ASSERT_TRUE(decrypted.value) << decrypted.error;
    EXPECT_EQ(AsText(*decrypted.value), kPlain);
}

TEST(DesCbc, RoundTripsEveryLengthAroundTheBlockSize)
{
    for (std::size_t length = 0; length <= 17; ++length) {
        const Bytes plain(length, static_cast<std::uint8_t>(length));
        const CipherResult encrypted = DesCbc::Encrypt(plain, kKey, kIv);
        ASSERT_TRUE(encrypted.value);
        // Padding always adds one to eight bytes: 0 and 7 bytes seal to 8, 8 bytes to 16, and 17
        // bytes to 24.
        EXPECT_EQ(encrypted.value->size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(DesCbc::Decrypt(*encrypted.value, kKey, kIv).value, plain) << length;
    }
}

TEST(DesCbc, BadInputIsAnErrorNotACrash)
{
    const Bytes sealed = *DesCbc::Encrypt(AsByteView(std::string("some saved record")), kKey, kIv).value;
    Bytes otherKey = kKey;
    otherKey[0] ^= 0x02;   // bit 0 of each key byte is parity and ignored by DES, so flip another one
    Bytes damaged = sealed;
    // In CBC a change to the last cipher block garbles the whole last plain block, which is the
    // one that holds the padding.
    damaged.back() ^= 0x55;
    struct Case { const char* name; Bytes cipherText; Bytes key; Bytes iv; };
    const Case cases[] = {
        {"wrong key", sealed, otherKey, kIv},
        {"damaged last block", damaged, kKey, kIv},
        {"not whole blocks", Bytes(sealed.begin(), sealed.end() - 3), kKey, kIv},
        {"empty", {}, kKey, kIv},
        {"short key", sealed, Bytes(7, 1), kIv},
        {"long IV", sealed, kKey, Bytes(9, 1)},
    };
    for (const Case& c : cases) {
        const CipherResult result = DesCbc::Decrypt(c.cipherText, c.key, c.iv);
        EXPECT_FALSE(result.value) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
    EXPECT_FALSE(DesCbc::Encrypt(sealed, Bytes(7, 1), kIv).value);
}

TEST(DesCbcStreaming, PiecesInAnySizesGiveTheOneShotResult)
{
    const Bytes plain(45, 0xA5);
    const Bytes oneShot = *DesCbc::Encrypt(plain, kKey, kIv).value;
    const DesBlock key = *ToDesBlock(kKey);
    const DesBlock iv = *ToDesBlock(kIv);
    // The sizes lie below, at and just above the eight-byte block, and 64 takes the whole input in
    // one call.
    for (const std::size_t piece : {1u, 7u, 8u, 9u, 64u}) {
        SCOPED_TRACE(piece);
        // Made anew for each piece size, because an encryptor carries its chaining block and any
        // unfinished block from call to call.
        DesCbcEncryptor encryptor(key, iv);
        Bytes sealed;
        const auto part = [&](const Bytes& all, std::size_t at) {
            // The last piece may be shorter: 45 bytes in sevens leave three at offset 42.
            return ByteView(all).subspan(at, std::min(piece, all.size() - at));
        };
        for (std::size_t at = 0; at < plain.size(); at += piece)
            sealed = Concat(sealed, encryptor.Update(part(plain, at)));
        sealed = Concat(sealed, encryptor.Final());
        EXPECT_EQ(sealed, oneShot);

        DesCbcDecryptor decryptor(key, iv);
        Bytes opened;
        for (std::size_t at = 0; at < sealed.size(); at += piece)
            opened = Concat(opened, decryptor.Update(part(sealed, at)));
        // Padding can be judged only once the input has ended, so Final is the step that can fail,
        // and its bytes complete the text.
        const CipherResult last = decryptor.Final();
        ASSERT_TRUE(last.value) << last.error;
        EXPECT_EQ(Concat(opened, *last.value), plain);
    }
    EXPECT_FALSE(ToDesBlock(Bytes(9, 0)));
}
