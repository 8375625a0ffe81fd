/*
 * Pins the conversions between UTF-8, UTF-16, ASCII bytes, Base64 and hex text, and the shape of
 * new GUIDs. The text conversions never fail: what they cannot represent is replaced by a question
 * mark or U+FFFD. The Base64 and hex decoders instead return a result whose value is empty on bad
 * input, so callers must test it before use.
 */
#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace Encoding;

TEST(AsciiBytes, CharactersAboveU007FBecomeOneQuestionMarkEach)
{
    struct Case { std::string utf8; Bytes expected; };
    // The literals are split after some escapes because a hex escape takes in all the hex digits
    // that follow; "\xA3" directly before "1A" would be read as one oversized escape.
    const Case cases[] = {
        {"\xC2\xA3" "1A\xC3\xBC" "b~cZ", {0x3F, 0x31, 0x41, 0x3F, 0x62, 0x7E, 0x63, 0x5A}},   // two-byte characters
        {"plain 7-bit", Bytes{'p', 'l', 'a', 'i', 'n', ' ', '7', '-', 'b', 'i', 't'}},
        {"\x7F\xE2\x82\xAC", {0x7F, 0x3F}},                                                 // DEL stays, euro sign
        {"\xF0\x9F\x98\x80!", {0x3F, '!'}},                                                  // one astral character
        {"\xFF" "a", {0x3F, 'a'}},                                                          // a malformed byte
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(AsciiBytes(c.utf8), c.expected);
        // The UTF-16 route must count characters, not units: the emoji is a surrogate pair but
        // still gives one question mark, and a malformed byte arrives here as U+FFFD and gives one
        // too.
        EXPECT_EQ(AsciiBytes(Utf8ToUtf16(c.utf8)), c.expected) << "UTF-16 form";
    }
}

TEST(Utf, EightAndSixteenRoundTripAndMalformedInputIsReplaced)
{
    const std::string text = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";   // a, u-umlaut, euro, emoji
    const std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0x00FC, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16ToUtf8(units), text);

    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD800, u'y'}), "x" + replacement + "y") << "lone surrogate";
    // Replacement goes byte by byte: the two-byte overlong form and the two-byte truncated one
    // give two U+FFFD each, and the three bytes of an encoded surrogate give three.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD})) << "overlong form";
    EXPECT_EQ(Utf8ToUtf16("\xE2\x82"), (std::u16string{0xFFFD, 0xFFFD})) << "truncated sequence";
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80").size(), 3u) << "encoded surrogate";
    // A properly encoded U+FFFD in the input is valid text and must not be taken for a sign of
    // damage.
    EXPECT_TRUE(IsValidUtf8(text + replacement));
    EXPECT_FALSE(IsValidUtf8("ok\xFF"));
}

TEST(Utf8, ByteOrderMarkIsWrittenOnRequestAndDroppedOnReading)
{
    EXPECT_EQ(Utf8Bytes("hi"), (Bytes{'h', 'i'}));
    const Bytes withBom = Utf8Bytes("hi", true);
    EXPECT_EQ(withBom, (Bytes{0xEF, 0xBB, 0xBF, 'h', 'i'}));
    EXPECT_TRUE(HasUtf8Bom(withBom));
    EXPECT_FALSE(HasUtf8Bom(Utf8Bytes("hi")));
    EXPECT_EQ(DecodeUtf8(withBom), "hi");
    EXPECT_EQ(DecodeUtf8(Bytes{'a', 0xFF}), "a\xEF\xBF\xBD");
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBFx"), "x");
    EXPECT_EQ(StripUtf8Bom("x"), "x");
}

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    // The lengths from one to six cover the three padding cases, and the last pair brings in "+"
    // and "/", the two symbols that other Base64 alphabets replace.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(AsByteView(plain)), encoded);
        const BytesDecode decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.value) << encoded << ": " << decoded.error;
        EXPECT_EQ(AsText(*decoded.value), plain);
    }
}

TEST(Base64, MalformedTextIsAnError)
{
    // Wrong length, data after padding, too much padding, a foreign character, leading padding,
    // two padded groups joined together, and a line break, which is not skipped as white space.
    for (const std::string_view bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "=Zg=", "Zg==Zg==", "Zm9\n"}) {
        const BytesDecode decoded = Base64Decode(bad);
        EXPECT_FALSE(decoded.value) << bad;
        EXPECT_FALSE(decoded.error.empty()) << bad;
    }
}

TEST(Hex, EncodesBothCasesAndRejectsBadText)
{
    const Bytes bytes = {0x00, 0xAB, 0x7F};
    EXPECT_EQ(HexEncode(bytes), "00ab7f");
    EXPECT_EQ(HexEncode(bytes, true), "00AB7F");
    // Decoding takes mixed case; an odd number of digits and letters beyond f are refused.
    EXPECT_EQ(HexDecode("00Ab7f").value, bytes);
    EXPECT_FALSE(HexDecode("abc").value);
    EXPECT_FALSE(HexDecode("zz").value);
}

TEST(Guid, IsVersionFourTextAndDiffersEachTime)
{
    // The third group must start with the version digit 4 and the fourth with 8, 9, a or b for the
    // variant; upper case does not match.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}
