// Bytes that are not what the reader was asked for: another type, forged lengths and counts, truncation.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/record.h"
#include "platform/support/allocation_probe.h"
#include "sample_records.h"

namespace {
// The starting point of the forgeries: an int, a list and a text, so that there is a value, a
// count and a length to spoil.
Bytes ValidWallet()
{
    Wallet wallet;
    wallet._money = 500;
    wallet._cars = {1, 5, 7};
    wallet._name = "player";
    return WriteRecord(wallet);
}

// The offset just past a field's name and kind byte, where its value starts.
std::size_t ValueOf(const Bytes& bytes, std::string_view field)
{
    const std::size_t at = AsText(bytes).find(field);
    EXPECT_NE(at, std::string_view::npos) << field;
    // The name's length plus one for the kind byte: a "_cars" found at offset p has its value at p
    // + 5 + 1 = p + 6.
    return at + field.size() + 1;
}

Bytes WithU32(Bytes bytes, std::size_t at, std::uint32_t value)
{
    // Lowest byte first, as the record stores its numbers: 0x7FFFFFFF becomes FF FF FF 7F. The
    // size of the record does not change.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

Bytes Appended(Bytes bytes, std::initializer_list<std::uint8_t> extra)
{
    bytes.insert(bytes.end(), extra);
    return bytes;
}

// Well above what reading the small wallet takes and far below what a forged length or count would
// ask for.
constexpr std::size_t kSmallAllocation = 64 * 1024;
}  // namespace

TEST(RecordHostile, ForgedOrForeignBytesFailWithoutALargeAllocation)
{
    const Bytes valid = ValidWallet();
    Bytes renamed = valid;
    // Counting back from the value, 1 is the kind byte and 2 and 3 are the last letters of the
    // name. The length stays, so only the name can give the record away.
    renamed[ValueOf(valid, "_cars") - 3] = 'X';   // "_cars" becomes "_cXrs"
    Bytes badKind = valid;
    // One back from the value is the kind byte; name and value stay as they were.
    badKind[ValueOf(valid, "_money") - 1] = 3;
    struct Case { const char* name; Bytes bytes; bool ok; };
    // The valid row shows that the forged ones fail for their change alone. The count of 4 is the
    // subtle one: only three cars are stored, so a fourth would be read from the bytes of the next
    // field.
    const Case cases[] = {
        {"a valid file", valid, true},
        {"another record type", WriteRecord(OtherWallet{}), false},
        {"another layout version", WriteRecord(NewerWallet{}), false},
        {"a length past the end", WithU32(valid, ValueOf(valid, "_name"), 0x7FFFFFFF), false},
        {"a count of 2^31", WithU32(valid, ValueOf(valid, "_cars"), 0x80000000u), false},
        {"a count just too large", WithU32(valid, ValueOf(valid, "_cars"), 4), false},
        {"trailing bytes", Appended(valid, {0}), false},
        {"a field of another name", renamed, false},
        {"a field of another kind", badKind, false},
        {"not a record at all", Bytes{'{', '}', 0, 0, 0, 0, 0}, false},
        {"empty", Bytes{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made after the cases are built, right before the read, so their own allocations stay out
        // of the figure.
        AllocationProbe probe;
        const RecordRead<Wallet> result = ReadRecord<Wallet>(c.bytes);
        EXPECT_EQ(result.value.has_value(), c.ok) << result.error;
        // Value and error exclude each other: a good read has no error, and a refused one must
        // give its reason.
        EXPECT_EQ(result.error.empty(), c.ok) << result.error;
        EXPECT_LT(probe.largest(), kSmallAllocation);
    }
}

TEST(RecordHostile, NestingPastTheDepthLimitFails)
{
    Tree deep;
    Tree* node = &deep;
    // Each step adds one child and moves into it, giving a chain 40 levels below the root. The
    // pointer stays valid because no list gets a second child.
    for (int level = 0; level < 40; ++level) node = &node->children.emplace_back();
    const RecordRead<Tree> result = ReadRecord<Tree>(WriteRecord(deep));
    EXPECT_FALSE(result.value);
    // The error must name the depth, so that a failure for some other reason does not pass.
    EXPECT_NE(result.error.find("deeper"), std::string::npos) << result.error;
}

TEST(RecordHostile, TheAllocationProbeSeesLargeBlocks)
{
    Wallet wallet;
    // 200000 is well over kSmallAllocation, 65536, so the same read would break the limit of the
    // first test. This shows that the limit there can fail at all.
    wallet._name.assign(200000, 'n');
    const Bytes bytes = WriteRecord(wallet);
    AllocationProbe probe;
    EXPECT_TRUE(ReadRecord<Wallet>(bytes).value);
    EXPECT_GE(probe.largest(), 200000u) << "a real long text is allocated, so the probe is awake";
}

TEST(RecordHostile, EveryTruncationFails)
{
    const Bytes valid = ValidWallet();
    // Starts at nothing and stops one byte short of the whole, so a cut between two fields is
    // tried as well as one inside a value.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const RecordRead<Wallet> result = ReadRecord<Wallet>(ByteView(valid).first(length));
        EXPECT_FALSE(result.value) << "cut at " << length;
    }
}

TEST(RecordHostile, LimitsAreConfigurable)
{
    Wallet wallet;
    wallet._cars.assign(100, 1);
    const Bytes bytes = WriteRecord(wallet);
    EXPECT_TRUE(ReadRecord<Wallet>(bytes).value);
    // The limits are inclusive: 100 elements pass a limit of 100 and fail one of 99.
    EXPECT_FALSE(ReadRecord<Wallet>(bytes, RecordLimits{.maxElements = 99}).value);
    EXPECT_TRUE(ReadRecord<Wallet>(bytes, RecordLimits{.maxElements = 100}).value);
    // One byte less than the record has, so the size limit alone refuses it.
    EXPECT_FALSE(ReadRecord<Wallet>(bytes, RecordLimits{.maxBytes = bytes.size() - 1}).value);
    EXPECT_FALSE(ReadRecord<Wallet>(bytes, RecordLimits{.maxDepth = 1}).value) << "the array is a second level";
    EXPECT_TRUE(ReadRecord<Wallet>(bytes, RecordLimits{.maxDepth = 2}).value);
}

TEST(RecordHostile, MapKeysOutOfOrderOrRepeatedAreRefused)
{
    Garage garage;
    garage._counters = {{"a", 1}, {"b", 2}};
    const Bytes valid = WriteRecord(garage);
    ASSERT_TRUE(ReadRecord<Garage>(valid).value);
    // The search starts at the map's value, so a "b" in an earlier name cannot be hit. "a" is
    // written first, which makes this the second key.
    const std::size_t second = AsText(valid).find("b", ValueOf(valid, "_counters"));
    // After "a", another 'a' is a repeat, and '0' (0x30) sorts before 'a' (0x61). Keys must
    // strictly ascend, so both are refused with the same complaint about order.
    for (const std::uint8_t key : {std::uint8_t{'a'}, std::uint8_t{'0'}}) {   // repeated, then descending
        Bytes forged = valid;
        forged[second] = key;
        const RecordRead<Garage> result = ReadRecord<Garage>(forged);
        EXPECT_FALSE(result.value) << key;
        EXPECT_NE(result.error.find("order"), std::string::npos) << result.error;
    }
}

TEST(RecordHostile, ABoolOtherThanZeroOrOneIsRefused)
{
    Garage garage;
    Bytes bytes = WriteRecord(garage);
    // A bool takes one byte, so this changes the value and nothing after it. 2 is the smallest
    // number that is neither false nor true.
    bytes[ValueOf(bytes, "_owned")] = 2;
    const RecordRead<Garage> result = ReadRecord<Garage>(bytes);
    EXPECT_FALSE(result.value);
    EXPECT_NE(result.error.find("bool"), std::string::npos) << result.error;
}
