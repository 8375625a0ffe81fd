/*
 * Converts typed values to and from a flat little-endian byte payload. The writer appends to a
 * growing buffer, and the reader walks its data from a position, so reads must come in the same
 * order and with the same types as the writes, since nothing in the bytes names a type. Reader
 * failures are sticky: the first one is recorded, after which reads consume nothing and return
 * zero or empty defaults. A caller can therefore read a whole structure and check for failure once
 * at the end.
 */
#include "platform/net_payload.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/encoding.h"

static_assert(std::endian::native == std::endian::little, "the payload codec copies little-endian values");

void NetPayloadWriter::Append(const void* data, std::size_t size)
{
    const auto* first = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), first, first + size);
}

void NetPayloadWriter::WriteBool(bool value) { WriteByte(value ? 1 : 0); }
void NetPayloadWriter::WriteByte(std::uint8_t value) { out.push_back(value); }
void NetPayloadWriter::WriteFloat(float value) { Append(&value, sizeof value); }
void NetPayloadWriter::WriteInt32(std::int32_t value) { Append(&value, sizeof value); }
void NetPayloadWriter::WriteUInt32(std::uint32_t value) { Append(&value, sizeof value); }
void NetPayloadWriter::WriteUInt64(std::uint64_t value) { Append(&value, sizeof value); }

void NetPayloadWriter::WriteVector3(const Vector3& value)
{
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

void NetPayloadWriter::WriteVector4(const Vector4& value)
{
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
    WriteFloat(value.w);
}

void NetPayloadWriter::WriteQuaternion(const Quaternion& value) { WriteVector4({value.x, value.y, value.z, value.w}); }
void NetPayloadWriter::WriteColor(const Color& value) { WriteVector4({value.r, value.g, value.b, value.a}); }

// The leading flag keeps an absent string apart from an empty one. The count is in UTF-16 units,
// not bytes: "ab" becomes 1, then 2 as four bytes, then four bytes of text, nine in total.
void NetPayloadWriter::WriteString(const std::optional<std::string>& value)
{
    WriteBool(value.has_value());
    if (!value) return;
    const std::u16string units = Encoding::Utf8ToUtf16(*value);
    WriteInt32(static_cast<std::int32_t>(units.size()));
    Append(units.data(), units.size() * sizeof(char16_t));
}

void NetPayloadWriter::WriteCount(std::int64_t value)
{
    // Zigzag puts the sign in the lowest bit so small negatives stay short: 3 becomes 6 and -3
    // becomes 5.
    std::uint64_t zigzag = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    while (zigzag >= 0x80) {
        // Low seven bits go first, and the high bit means more follow: 300 zigzags to 600 and is
        // sent as 0xD8, 0x04.
        WriteByte(static_cast<std::uint8_t>(zigzag | 0x80));
        zigzag >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(zigzag));
}

void NetPayloadReader::Fail(std::string why)
{
    // Keeps the original cause, as later failures may only follow from it.
    if (failed) return;
    failed = true;
    problem = std::move(why);
}

bool NetPayloadReader::Take(void* to, std::size_t size)
{
    if (failed) return false;
    // Subtracting avoids the overflow that position + size could hit; it relies on position never
    // passing the end.
    if (data.size() - position < size) {
        Fail("payload ends early");
        return false;
    }
    std::memcpy(to, data.data() + position, size);
    position += size;
    return true;
}

std::uint8_t NetPayloadReader::ReadByte()
{
    std::uint8_t value = 0;
    Take(&value, 1);
    return value;
}

bool NetPayloadReader::ReadBool()
{
    const std::uint8_t value = ReadByte();
    if (value > 1) Fail("bool is not 0 or 1");
    return value == 1;
}

float NetPayloadReader::ReadFloat()
{
    float value = 0;
    if (!Take(&value, sizeof value)) return 0;
    if (!std::isfinite(value)) {
        Fail("float is not finite");
        return 0;
    }
    return value;
}

std::int32_t NetPayloadReader::ReadInt32()
{
    std::int32_t value = 0;
    Take(&value, sizeof value);
    return value;
}

std::uint32_t NetPayloadReader::ReadUInt32()
{
    std::uint32_t value = 0;
    Take(&value, sizeof value);
    return value;
}

std::uint64_t NetPayloadReader::ReadUInt64()
{
    std::uint64_t value = 0;
    Take(&value, sizeof value);
    return value;
}

Vector3 NetPayloadReader::ReadVector3()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    // Braced initialisers are evaluated left to right, so z is read last.
    return {x, y, ReadFloat()};
}

Vector4 NetPayloadReader::ReadVector4()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return {x, y, z, ReadFloat()};
}

Quaternion NetPayloadReader::ReadQuaternion()
{
    const Vector4 v = ReadVector4();
    // A failed read also yields zeros, so ok() is tested first.
    if (ok() && v.x == 0 && v.y == 0 && v.z == 0 && v.w == 0) Fail("quaternion is zero");
    return ok() ? Quaternion(v.x, v.y, v.z, v.w) : Quaternion::identity();
}

Color NetPayloadReader::ReadColor()
{
    const Vector4 v = ReadVector4();
    return {v.x, v.y, v.z, v.w};
}

std::optional<std::string> NetPayloadReader::ReadString()
{
    if (!ReadBool()) return std::nullopt;
    const std::int32_t count = ReadInt32();
    if (failed) return std::nullopt;
    // Checked before the allocation below, so a corrupt count cannot request a huge buffer.
    if (count < 0 || count > kMaxStringUnits) {
        Fail("string count " + std::to_string(count) + " out of range");
        return std::nullopt;
    }
    std::u16string units(static_cast<std::size_t>(count), u'\0');
    if (!Take(units.data(), units.size() * sizeof(char16_t))) return std::nullopt;
    return Encoding::Utf16ToUtf8(units);
}

std::int64_t NetPayloadReader::ReadCount()
{
    std::uint64_t zigzag = 0;
    // Ten groups of seven bits are enough to cover 64 bits.
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t byte = ReadByte();
        if (failed) return 0;
        zigzag |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        // Undoes the zigzag: 5 gives 2 ^ -1, which is -3.
        if ((byte & 0x80) == 0) return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
    }
    Fail("count longer than 10 bytes");
    return 0;
}
