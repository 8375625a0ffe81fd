// The payload codec of the networked-object layer: values round-trip, and a peer's bytes cannot read past the
// end, announce impossible strings or smuggle non-finite numbers.
#include "platform/net_payload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {
// Zero, both signs and both ends of the int64 range are covered. The round-trip test writes and
// reads from this same array, so the order of its values matters to both loops.
constexpr std::int64_t kCounts[] = {0, -1, 63, -64, 99, std::int64_t{1} << 40, INT64_MIN, INT64_MAX};
}  // namespace

TEST(NetPayload, ValuesRoundTripLittleEndian)
{
    NetPayloadWriter writer;
    writer.WriteBool(true);
    writer.WriteInt32(-2);
    writer.WriteUInt64(0x0102030405060708ULL);
    writer.WriteVector3({1, -2, 3.5f});
    writer.WriteColor({0.25f, 0.5f, 0.75f, 1});
    writer.WriteString(std::string("Zoë"));
    writer.WriteString(std::nullopt);
    for (const std::int64_t count : kCounts)
        writer.WriteCount(count);
    const Bytes bytes = writer.bytes();
    // The bool fills byte 0, so the int32 lies in bytes 1 to 4: -2 is 0xFFFFFFFE, stored low byte
    // first. Byte 5 then starts the uint64 with its lowest byte, 0x08.
    EXPECT_EQ((Bytes(bytes.begin() + 1, bytes.begin() + 5)), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes[5], 0x08);

    NetPayloadReader reader(bytes);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadUInt64(), 0x0102030405060708ULL);
    EXPECT_EQ(reader.ReadVector3(), (Vector3{1, -2, 3.5f}));
    EXPECT_EQ(reader.ReadColor(), (Color{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(reader.ReadString(), "Zoë");
    EXPECT_EQ(reader.ReadString(), std::nullopt);
    for (const std::int64_t count : kCounts)
        EXPECT_EQ(reader.ReadCount(), count);
    // Nothing may be left over, which catches a read that consumes fewer bytes than its write
    // produced.
    EXPECT_TRUE(reader.Finished());
}

TEST(NetPayload, BadBytesFailTheReaderForGood)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    Bytes infinite(4);
    std::memcpy(infinite.data(), &inf, 4);
    // A string starts with a presence byte and a little-endian four-byte count. The third row thus
    // announces 0x1001 = 4097 characters, and the fourth announces 3 with two bytes left.
    const Case cases[] = {
        {"string count 2^31-1", {1, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"negative string count", {1, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"count over the cap", {1, 0x01, 0x10, 0x00, 0x00}},
        {"count past the payload", {1, 3, 0, 0, 0, 'a', 0}},
        {"presence neither 0 nor 1", {2}},
        {"truncated count", {1, 0}},
    };
    for (const Case& c : cases) {
        NetPayloadReader reader(c.bytes);
        reader.ReadString();
        EXPECT_FALSE(reader.ok()) << c.what;
        EXPECT_FALSE(reader.error().empty()) << c.what;
        EXPECT_EQ(reader.ReadInt32(), 0) << "later reads fail too: " << c.what;
    }
    NetPayloadReader floats(infinite);
    floats.ReadFloat();
    EXPECT_FALSE(floats.ok());
    // Seven bits to a byte, 64 bits need at most ten bytes, so an eleventh continuation byte
    // cannot belong to a count.
    const Bytes endless(11, 0x80);
    NetPayloadReader counts(endless);
    counts.ReadCount();
    EXPECT_FALSE(counts.ok());
}
