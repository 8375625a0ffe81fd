// platform/net_payload.h: the byte form of remote-call payloads and connection data of the networked-object
// layer. Little-endian raw values: bool 1 B, float 4 B, int32, uint32, uint64, 3-vector 12 B, quaternion, colour
// and 4-vector 16 B; a string is a presence byte and, when present, an int32 count of UTF-16 code units and the
// units; a count is a zigzag variable-length signed integer. Readers are bounded: whatever a peer sends, a read
// past the end, a negative or oversized string count, a non-finite float or a zero quaternion fails the reader,
// and every later read fails too, so a caller checks ok() once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/bytes.h"
#include "platform/color.h"
#include "platform/math.h"

class NetPayloadWriter {
public:
    void WriteBool(bool value);
    void WriteByte(std::uint8_t value);
    void WriteFloat(float value);
    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteUInt64(std::uint64_t value);
    void WriteVector3(const Vector3& value);
    void WriteVector4(const Vector4& value);
    void WriteQuaternion(const Quaternion& value);
    void WriteColor(const Color& value);
    // UTF-8 in, UTF-16 on the wire; none travels as presence byte 0.
    void WriteString(const std::optional<std::string>& value);
    void WriteCount(std::int64_t value);

    const Bytes& bytes() const { return out; }
    Bytes Take() { return std::move(out); }

private:
    void Append(const void* data, std::size_t size);
    Bytes out;
};

class NetPayloadReader {
public:
    // The most UTF-16 code units a string from a peer may carry.
    static constexpr std::int32_t kMaxStringUnits = 4096;

    explicit NetPayloadReader(ByteView payload) : data(payload) {}

    bool ReadBool();
    std::uint8_t ReadByte();
    float ReadFloat();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    Vector3 ReadVector3();
    Vector4 ReadVector4();
    Quaternion ReadQuaternion();
    Color ReadColor();
    std::optional<std::string> ReadString();
    std::int64_t ReadCount();

    bool ok() const { return !failed; }
    // Every byte read and no read failed: a message of a fixed layout has nothing after its last value.
    bool Finished() const { return !failed && position == data.size(); }
    std::size_t remaining() const { return failed ? 0 : data.size() - position; }
    // Why the reader failed; empty while it has not.
    const std::string& error() const { return problem; }

private:
    bool Take(void* to, std::size_t size);
    void Fail(std::string why);

    ByteView data;
    std::size_t position = 0;
    bool failed = false;
    std::string problem;
};
