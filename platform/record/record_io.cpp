/*
 * Turns a record into bytes and back: magic bytes, a format byte, the record type as
 * length-prefixed text and a 16-bit layout version come first, with integers stored low byte
 * first. The reader moves one offset over the input, and its reads pass through Need before they
 * touch a byte. A failure keeps its text and returns false up the chain. Header must run before
 * the other reads, as it puts the offset behind the magic.
 */
#include "platform/record.h"

namespace record_detail {
namespace {
constexpr std::uint8_t kMagic[] = {'T', 'V', 'R', 'C'};
constexpr std::uint8_t kFormat = 1;

// ExpectKind casts a raw byte from the data to Kind, so a value outside the enumerators can arrive
// here and ends at "unknown".
const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Bool: return "bool";
    case Kind::Int32: return "int32";
    case Kind::Int64: return "int64";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::String: return "string";
    case Kind::Record: return "record";
    case Kind::Array: return "array";
    case Kind::Map: return "map";
    case Kind::Optional: return "optional";
    }
    return "unknown";
}

// Field names and tags from the data go into error texts; keep them short and printable.
std::string Printable(std::string_view text)
{
    std::string out;
    // Each byte outside printable ASCII becomes one '?', so a two-byte UTF-8 letter gives two; a
    // 70-byte name comes out as 64 characters and "...".
    for (const char c : text.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > 64) out += "...";
    return out;
}
}  // namespace

void ByteWriter::Header(std::string_view recordType, std::uint16_t layoutVersion)
{
    bytes.insert(bytes.end(), std::begin(kMagic), std::end(kMagic));
    U8(kFormat);
    Text(recordType);
    U16(layoutVersion);
}

void ByteWriter::U16(std::uint16_t value)
{
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::U64(std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8) U8(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::Text(std::string_view text)
{
    U32(static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

bool ByteReader::Header(std::string_view recordType, std::uint16_t layoutVersion)
{
    if (input.size() > limits.maxBytes)
        return Fail("the record is " + std::to_string(input.size()) + " bytes, more than the limit of " +
                    std::to_string(limits.maxBytes));
    // The size test comes first because std::equal reads four bytes of the input; the extra one is
    // the format byte, which the U8 call below relies on.
    if (input.size() < sizeof(kMagic) + 1 || !std::equal(std::begin(kMagic), std::end(kMagic), input.begin()))
        return Fail("not a saved record");
    offset = sizeof(kMagic);
    std::uint8_t format = 0;
    U8(format);
    if (format != kFormat) return Fail("saved-record format " + std::to_string(format) + " is not known");
    std::string_view tag;
    if (!TextView(tag)) return false;
    if (tag != recordType)
        return Fail("the bytes hold a '" + Printable(tag) + "', not a '" + std::string(recordType) + "'");
    std::uint16_t version = 0;
    if (!U16(version)) return false;
    if (version != layoutVersion)
        return Fail("'" + std::string(recordType) + "' layout " + std::to_string(version) + " found, " +
                    std::to_string(layoutVersion) + " expected");
    return true;
}

// Comparing count with what remains, rather than adding it to offset, keeps a huge length read
// from the data from wrapping round.
bool ByteReader::Need(std::size_t count, std::string_view what)
{
    if (failed()) return false;
    if (count <= Remaining()) return true;
    return Fail(std::string(what) + " at byte " + std::to_string(offset) + " runs past the end of the record");
}

bool ByteReader::U8(std::uint8_t& value)
{
    if (!Need(1, "a byte")) return false;
    value = input[offset++];
    return true;
}

bool ByteReader::U16(std::uint16_t& value)
{
    if (!Need(2, "a 16-bit value")) return false;
    value = static_cast<std::uint16_t>(input[offset] | (input[offset + 1] << 8));
    offset += 2;
    return true;
}

bool ByteReader::U32(std::uint32_t& value)
{
    if (!Need(4, "a 32-bit value")) return false;
    value = 0;
    // Starts at the highest byte, which is stored last: 78 56 34 12 builds 0x12, 0x1234, 0x123456
    // and then 0x12345678.
    for (int i = 3; i >= 0; --i) value = (value << 8) | input[offset + static_cast<std::size_t>(i)];
    offset += 4;
    return true;
}

bool ByteReader::U64(std::uint64_t& value)
{
    if (!Need(8, "a 64-bit value")) return false;
    value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | input[offset + static_cast<std::size_t>(i)];
    offset += 8;
    return true;
}

// The view must not outlive the input's bytes; Text makes a copy for callers that keep the result.
bool ByteReader::TextView(std::string_view& text)
{
    std::uint32_t length = 0;
    if (!U32(length) || !Need(length, "a text of " + std::to_string(length) + " bytes")) return false;
    text = AsText(input.subspan(offset, length));
    offset += length;
    return true;
}

bool ByteReader::Text(std::string& text)
{
    std::string_view view;
    if (!TextView(view)) return false;
    text.assign(view);
    return true;
}

bool ByteReader::ExpectKind(Kind expected)
{
    std::uint8_t kind = 0;
    if (!U8(kind)) return false;
    if (kind == static_cast<std::uint8_t>(expected)) return true;
    return Fail(std::string("a ") + KindName(static_cast<Kind>(kind)) + " found at byte " +
                std::to_string(offset - 1) + " where a " + KindName(expected) + " belongs");
}

bool ByteReader::ExpectName(std::string_view expected)
{
    std::string_view name;
    if (!TextView(name)) return false;
    if (name == expected) return true;
    return Fail("field '" + Printable(name) + "' found where '" + std::string(expected) + "' belongs");
}

bool ByteReader::Count(std::uint32_t& count, std::size_t minElementBytes)
{
    // elements adds up the counts accepted so far, not those of one array, and grows only after
    // this test, so the subtraction cannot wrap. With a limit of 1000 and 900 taken, 100 passes
    // and 101 fails.
    if (count > limits.maxElements - elements)
        return Fail(std::to_string(count) + " elements at byte " + std::to_string(offset) +
                    " exceed the limit of " + std::to_string(limits.maxElements));
    // Dividing avoids a product that could overflow: with 10 bytes left and at least 4 per
    // element, a count of 3 exceeds 10 / 4 = 2 and is refused. minElementBytes must not be 0.
    if (count > Remaining() / minElementBytes)
        return Fail(std::to_string(count) + " elements at byte " + std::to_string(offset) +
                    " cannot fit in the bytes that remain");
    elements += count;
    return true;
}

bool ByteReader::Enter()
{
    if (++depth <= limits.maxDepth) return true;
    return Fail("the record nests deeper than " + std::to_string(limits.maxDepth) + " levels");
}

bool ByteReader::Finish()
{
    if (failed()) return false;
    if (Remaining() == 0) return true;
    return Fail(std::to_string(Remaining()) + " bytes follow the end of the record");
}

// Later failures may only follow from the first, so the first text stays; the constant false lets
// a caller fail and return in one statement.
bool ByteReader::Fail(std::string why)
{
    if (error.empty()) error = std::move(why);
    return false;
}
}  // namespace record_detail
