// platform/record.h: the serialiser of saved records. The format is bound to the schema the code declares
// (platform/fields.h): the bytes say which record type and layout they hold, and every field carries its name
// and kind, so the reader checks the bytes against the type it was asked for instead of building whatever the
// bytes describe. Nothing is ever constructed from a type name in the data.
//
// Layout, little-endian: magic "TVRC", format byte 1, record type (u32 length + bytes), layout version (u16),
// then the root record. A record is its field count (u16) and per serialised field, in declaration order: name
// (u32 length + bytes), kind byte, value. Values: bool 1 byte (0 or 1); int32, float 4; int64, double 8; string
// u32 length + UTF-8 bytes; record inline as above; array u32 count + element kind + elements; map u32 count +
// key kind + value kind + key/value pairs in ascending key order; optional inner kind + presence byte (+ value).
//
// The reader is safe on hostile bytes: the size, each length and count, the nesting depth and the number of
// elements are bounded and checked against the bytes that remain before anything is allocated; trailing bytes
// are rejected. Any failure is an error text, never an exception or a crash.
#pragma once

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/fields.h"

// A saved record: a data class with Fields, a type identity and a layout version. Bump the layout version
// whenever the field list changes; bytes of another version are refused.
//     static constexpr std::string_view kRecordType = "PlayerInfo_DAO";
//     static constexpr std::uint16_t kLayoutVersion = 1;
template <class T>
concept SavedRecord = HasFields<T> && std::is_default_constructible_v<T> && requires {
    { T::kRecordType } -> std::convertible_to<std::string_view>;
    { T::kLayoutVersion } -> std::convertible_to<std::uint16_t>;
};

// The largest record the game reads or writes: far above any record, and record files past it are refused before
// they are read, so a huge file at a record's name costs nothing.
inline constexpr std::size_t kRecordMaxBytes = std::size_t{1} << 20;

struct RecordLimits {
    std::size_t maxBytes = kRecordMaxBytes;          // the whole input
    std::size_t maxElements = std::size_t{1} << 20;  // array and map elements in the whole record, together
    std::size_t maxDepth = 32;                       // nested records, arrays, maps and optionals
};

template <class T>
struct RecordRead {
    std::optional<T> value;
    std::string error;
};

namespace record_detail {
enum class Kind : std::uint8_t {
    Bool = 1, Int32 = 2, Int64 = 3, Float = 4, Double = 5, String = 6, Record = 7, Array = 8, Map = 9, Optional = 10,
};

class ByteWriter {
public:
    void Header(std::string_view recordType, std::uint16_t layoutVersion);
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void Text(std::string_view text);
    Bytes Take() { return std::move(bytes); }

private:
    Bytes bytes;
};

class ByteReader {
public:
    ByteReader(ByteView bytes, const RecordLimits& bounds) : input(bytes), limits(bounds) {}
    // Checks size, magic, type tag and layout version; nothing else is read before this passes.
    bool Header(std::string_view recordType, std::uint16_t layoutVersion);
    bool U8(std::uint8_t& value);
    bool U16(std::uint16_t& value);
    bool U32(std::uint32_t& value);
    bool U64(std::uint64_t& value);
    bool TextView(std::string_view& text);   // points into the input, no copy
    bool Text(std::string& text);
    bool ExpectKind(Kind expected);
    bool ExpectName(std::string_view expected);
    // A count of elements that need at least minElementBytes each: within the element budget and the bytes left.
    bool Count(std::uint32_t& count, std::size_t minElementBytes);
    bool Enter();   // one level deeper
    void Leave() { --depth; }
    bool Finish();  // no trailing bytes
    bool Fail(std::string why);
    bool failed() const { return !error.empty(); }
    std::string TakeError() { return std::move(error); }

private:
    std::size_t Remaining() const { return input.size() - offset; }
    bool Need(std::size_t count, std::string_view what);
    ByteView input;
    const RecordLimits& limits;
    std::size_t offset = 0;
    std::size_t depth = 0;
    std::size_t elements = 0;
    std::string error;
};

template <class T>
constexpr Kind KindOf()
{
    if constexpr (std::is_same_v<T, bool>) return Kind::Bool;
    else if constexpr (std::is_enum_v<T>) return sizeof(T) > 4 ? Kind::Int64 : Kind::Int32;
    else if constexpr (std::is_same_v<T, std::int32_t>) return Kind::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return Kind::Int64;
    else if constexpr (std::is_same_v<T, float>) return Kind::Float;
    else if constexpr (std::is_same_v<T, double>) return Kind::Double;
    else if constexpr (std::is_same_v<T, std::string>) return Kind::String;
    else if constexpr (HasFieldAdapter<T>) return KindOf<typename FieldAdapter<T>::Stored>();
    else if constexpr (kIsFieldVector<T>) return Kind::Array;
    else if constexpr (kIsFieldMap<T>) return Kind::Map;
    else if constexpr (kIsFieldOptional<T>) return Kind::Optional;
    else if constexpr (HasFields<T>) return Kind::Record;
    else static_assert(fields_detail::kUnsupported<T>, "this field type cannot be serialised; add a FieldAdapter");
}

// The fewest bytes a value of T takes, so that a count can be checked against the bytes that remain.
template <class T>
constexpr std::size_t MinBytes()
{
    switch (KindOf<T>()) {
    case Kind::Bool: return 1;
    case Kind::Int32: case Kind::Float: case Kind::String: return 4;
    case Kind::Int64: case Kind::Double: return 8;
    case Kind::Record: return 2;
    case Kind::Array: return 5;
    case Kind::Map: return 6;
    case Kind::Optional: return 2;
    }
    return 1;
}

template <class Map>
constexpr bool kMapKeyOk = std::is_same_v<typename Map::key_type, std::string> ||
                           std::is_same_v<typename Map::key_type, std::int32_t> ||
                           std::is_same_v<typename Map::key_type, std::int64_t> ||
                           std::is_enum_v<typename Map::key_type>;

class Writer;
template <class T> void WriteValue(ByteWriter& out, const T& value);

class Writer {
public:
    explicit Writer(ByteWriter& target) : out(target) {}
    template <class F>
    void operator()(std::string_view name, F& field)
    {
        out.Text(name);
        out.U8(static_cast<std::uint8_t>(KindOf<F>()));
        WriteValue(out, field);
    }
    template <class F>
    void NotSerialized(std::string_view, F&) {}

private:
    ByteWriter& out;
};

template <class T>
void WriteValue(ByteWriter& out, const T& value)
{
    constexpr Kind kind = KindOf<T>();
    if constexpr (HasFieldAdapter<T>) {
        WriteValue(out, FieldAdapter<T>::Store(value));
    } else if constexpr (kind == Kind::Bool) {
        out.U8(value ? 1 : 0);
    } else if constexpr (kind == Kind::Int32 || kind == Kind::Float) {
        if constexpr (std::is_same_v<T, float>) out.U32(std::bit_cast<std::uint32_t>(value));
        else out.U32(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
    } else if constexpr (kind == Kind::Int64 || kind == Kind::Double) {
        if constexpr (std::is_same_v<T, double>) out.U64(std::bit_cast<std::uint64_t>(value));
        else out.U64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    } else if constexpr (kind == Kind::String) {
        out.Text(value);
    } else if constexpr (kind == Kind::Record) {
        out.U16(static_cast<std::uint16_t>(SerializedFieldCount(value)));
        Writer writer(out);
        const_cast<T&>(value).Fields(writer);
    } else if constexpr (kind == Kind::Array) {
        using Element = typename T::value_type;
        out.U32(static_cast<std::uint32_t>(value.size()));
        out.U8(static_cast<std::uint8_t>(KindOf<Element>()));
        for (std::size_t i = 0; i < value.size(); ++i) {
            if constexpr (std::is_same_v<Element, bool>) WriteValue(out, static_cast<bool>(value[i]));
            else WriteValue(out, value[i]);
        }
    } else if constexpr (kind == Kind::Map) {
        static_assert(kMapKeyOk<T>, "map keys are strings, 32- or 64-bit integers or enums");
        out.U32(static_cast<std::uint32_t>(value.size()));
        out.U8(static_cast<std::uint8_t>(KindOf<typename T::key_type>()));
        out.U8(static_cast<std::uint8_t>(KindOf<typename T::mapped_type>()));
        for (const auto& [key, element] : value) {
            WriteValue(out, key);
            WriteValue(out, element);
        }
    } else if constexpr (kind == Kind::Optional) {
        out.U8(static_cast<std::uint8_t>(KindOf<typename T::value_type>()));
        out.U8(value ? 1 : 0);
        if (value) WriteValue(out, *value);
    }
}

class Reader;
template <class T> bool ReadValue(ByteReader& in, T& value);

class Reader {
public:
    explicit Reader(ByteReader& source) : in(source) {}
    template <class F>
    void operator()(std::string_view name, F& field)
    {
        if (in.failed()) return;
        if (!in.ExpectName(name) || !in.ExpectKind(KindOf<F>())) return;
        ReadValue(in, field);
    }
    template <class F>
    void NotSerialized(std::string_view, F&) {}

private:
    ByteReader& in;
};

// Reserving for a claimed count is capped, so a forged count costs at most this much before the data runs out.
inline constexpr std::size_t kReserveBytes = 64 * 1024;

template <class T>
bool ReadContainer(ByteReader& in, T& value)
{
    if constexpr (kIsFieldVector<T>) {
        using Element = typename T::value_type;
        std::uint32_t count = 0;
        if (!in.U32(count) || !in.ExpectKind(KindOf<Element>()) || !in.Count(count, MinBytes<Element>())) return false;
        value.clear();
        value.reserve(std::min<std::size_t>(count, kReserveBytes / sizeof(Element)));
        for (std::uint32_t i = 0; i < count; ++i) {
            Element element{};
            if (!ReadValue(in, element)) return false;
            value.push_back(std::move(element));
        }
        return true;
    } else if constexpr (kIsFieldMap<T>) {
        static_assert(kMapKeyOk<T>, "map keys are strings, 32- or 64-bit integers or enums");
        using Key = typename T::key_type;
        using Element = typename T::mapped_type;
        std::uint32_t count = 0;
        if (!in.U32(count) || !in.ExpectKind(KindOf<Key>()) || !in.ExpectKind(KindOf<Element>()) ||
            !in.Count(count, MinBytes<Key>() + MinBytes<Element>()))
            return false;
        value.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            Key key{};
            Element element{};
            if (!ReadValue(in, key) || !ReadValue(in, element)) return false;
            // The writer puts keys in ascending order; anything else (a repeat included) was not written by it.
            if (!value.empty() && !value.key_comp()(std::prev(value.end())->first, key))
                return in.Fail("map keys out of order");
            value.emplace_hint(value.end(), std::move(key), std::move(element));
        }
        return true;
    } else {
        using Inner = typename T::value_type;
        std::uint8_t present = 0;
        if (!in.ExpectKind(KindOf<Inner>()) || !in.U8(present)) return false;
        if (present > 1) return in.Fail("an optional's presence byte is neither 0 nor 1");
        value.reset();
        if (present == 0) return true;
        Inner inner{};
        if (!ReadValue(in, inner)) return false;
        value = std::move(inner);
        return true;
    }
}

template <class T>
bool ReadNested(ByteReader& in, T& value)
{
    if (!in.Enter()) return false;
    bool ok = false;
    if constexpr (KindOf<T>() == Kind::Record) {
        std::uint16_t count = 0;
        if (!in.U16(count)) return false;
        if (count != SerializedFieldCount(value)) return in.Fail("a record has a different number of fields");
        Reader reader(in);
        value.Fields(reader);
        ok = !in.failed();
    } else {
        ok = ReadContainer(in, value);
    }
    in.Leave();
    return ok;
}

template <class T>
bool ReadValue(ByteReader& in, T& value)
{
    constexpr Kind kind = KindOf<T>();
    if constexpr (HasFieldAdapter<T>) {
        typename FieldAdapter<T>::Stored stored{};
        if (!ReadValue(in, stored)) return false;
        value = FieldAdapter<T>::Load(stored);
        return true;
    } else if constexpr (kind == Kind::Bool) {
        std::uint8_t byte = 0;
        if (!in.U8(byte)) return false;
        if (byte > 1) return in.Fail("a bool is neither 0 nor 1");
        value = byte == 1;
        return true;
    } else if constexpr (kind == Kind::Int32 || kind == Kind::Float) {
        std::uint32_t bits = 0;
        if (!in.U32(bits)) return false;
        if constexpr (std::is_same_v<T, float>) value = std::bit_cast<float>(bits);
        else value = static_cast<T>(static_cast<std::int32_t>(bits));
        return true;
    } else if constexpr (kind == Kind::Int64 || kind == Kind::Double) {
        std::uint64_t bits = 0;
        if (!in.U64(bits)) return false;
        if constexpr (std::is_same_v<T, double>) value = std::bit_cast<double>(bits);
        else value = static_cast<T>(static_cast<std::int64_t>(bits));
        return true;
    } else if constexpr (kind == Kind::String) {
        return in.Text(value);
    } else {
        return ReadNested(in, value);
    }
}
}  // namespace record_detail

template <SavedRecord T>
Bytes WriteRecord(const T& record)
{
    record_detail::ByteWriter out;
    out.Header(T::kRecordType, T::kLayoutVersion);
    record_detail::WriteValue(out, record);
    return out.Take();
}

// Reads bytes written by WriteRecord<T>. Bytes of another record type or layout version, and bytes that are
// damaged, forged, truncated or followed by anything, give an error and no value.
template <SavedRecord T>
RecordRead<T> ReadRecord(ByteView bytes, const RecordLimits& limits = {})
{
    record_detail::ByteReader in(bytes, limits);
    if (!in.Header(T::kRecordType, T::kLayoutVersion)) return {std::nullopt, in.TakeError()};
    RecordRead<T> read{T{}, {}};
    if (!record_detail::ReadValue(in, *read.value) || !in.Finish()) return {std::nullopt, in.TakeError()};
    return read;
}
