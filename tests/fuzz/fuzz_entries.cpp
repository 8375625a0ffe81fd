/*
 * Runs arbitrary bytes through several readers and checks each outcome by writing the result and
 * reading it again. An input that a reader rejects with an error passes, so a failure means a
 * broken promise and not a bad input. The first structs give the record and JSON checks a type
 * with many member shapes, and SampleRecords writes filled instances of it as seeds. The entries
 * keep no state here between calls, so they can run in any order.
 */
#include "fuzz_entries.h"

#include <map>
#include <optional>

#include "multiplayer/car/NetCarMessages.h"
#include "platform/audio_files.h"
#include "platform/json.h"
#include "platform/net_payload.h"
#include "platform/record.h"
#include "platform/xml.h"

namespace {
enum class Kind : std::int32_t { None = 0, One = 1, Two = 2 };

struct Leaf {
    float x = 0, y = 0;
    Kind kind = Kind::None;
    template <class V>
    void Fields(V& v)
    {
        v("x", x);
        v("y", y);
        v("kind", kind);
    }
};

struct Base {
    std::int32_t id = 0;
    bool flag = false;
    template <class V>
    void Fields(V& v)
    {
        v("id", id);
        v("flag", flag);
    }
};

struct Sample : Base {
    static constexpr std::string_view kRecordType = "FuzzSample_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;
    std::int64_t big = 0;
    double precise = 0;
    std::string name;
    Leaf leaf;
    std::vector<std::string> names;
    std::vector<Leaf> leaves;
    std::vector<std::vector<std::int32_t>> grid;
    // vector<bool> packs its elements and hands out proxy objects, so generic code that binds a
    // bool& to an element does not compile for it.
    std::vector<bool> bits;
    std::map<std::int32_t, Leaf> byId;
    std::map<std::string, std::string> tags;
    std::optional<std::string> token;
    // A vector of the still incomplete Sample is allowed since C++17, as long as the type is
    // complete before the vector's members are used.
    std::vector<Sample> children;   // recursive: only the depth limit bounds it
    std::string cache;

    template <class V>
    void Fields(V& v)
    {
        // Has to be qualified, since Sample's own Fields hides the inherited one and a bare call
        // would recurse.
        Base::Fields(v);
        v("big", big);
        v("precise", precise);
        v("name", name);
        v("leaf", leaf);
        v("names", names);
        v("leaves", leaves);
        v("grid", grid);
        v("bits", bits);
        v("byId", byId);
        v("tags", tags);
        v("token", token);
        v("children", children);
        v.NotSerialized("cache", cache);
    }
};

struct JsonSample : Base {   // the JSON side adds a free-form member
    Sample sample;
    JsonValue extra;
    template <class V>
    void Fields(V& v)
    {
        Base::Fields(v);
        v("sample", sample);
        v("extra", extra);
    }
};

// Compares two trees depth first, stopping at the first difference. Order counts: attributes a, b
// and b, a make two elements differ. Equal counts are settled before the loops, which index both
// sides with the same i.
bool Same(const XmlElement& a, const XmlElement& b)
{
    if (a.name != b.name || a.text != b.text || a.attributes.size() != b.attributes.size() ||
        a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.attributes.size(); ++i) {
        const XmlAttribute& x = a.attributes[i];
        const XmlAttribute& y = b.attributes[i];
        if (x.name != y.name || x.value != y.value) return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!Same(a.children[i], b.children[i])) return false;
    return true;
}
}  // namespace

template <>
struct EnumNames<Kind> {
    static constexpr std::pair<Kind, std::string_view> kNames[] = {{Kind::None, "None"}, {Kind::One, "One"},
                                                                   {Kind::Two, "Two"}};
};

// The strictest round trip of the entries: the bytes written must equal the input itself, so a
// value may have only one accepted encoding.
std::string FuzzRecordReader(const std::uint8_t* data, std::size_t size)
{
    const ByteView input(data, size);
    const RecordRead<Sample> read = ReadRecord<Sample>(input);
    // True in both bad cases: a value with an error compares true with true, and neither compares
    // false with false.
    if (read.value.has_value() == !read.error.empty()) return "a value and an error together, or neither";
    if (read.value && size > kRecordMaxBytes) return "a record past the size limit was read";
    if (!read.value) return {};
    const Bytes written = WriteRecord(*read.value);
    if (!std::equal(written.begin(), written.end(), input.begin(), input.end()))
        return "a record read back writes other bytes";
    return {};
}

// The input text is not compared, since spacing alone may differ from what ToJson writes. The
// first output is the reference, and reading and writing it once more must give the same text.
std::string FuzzJsonMapping(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonRead<JsonSample> read = FromJson<JsonSample>(text);
    if (!read.value) return read.error.empty() ? "no value and no error" : "";
    const std::string once = ToJson(*read.value);
    const JsonRead<JsonSample> again = FromJson<JsonSample>(once);
    if (!again.ok()) return "written JSON does not read back: " + once;
    if (ToJson(*again.value) != once) return "written JSON reads back different: " + once;
    return {};
}

std::string FuzzXmlReader(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The result is not looked at; the call only has to return for any text without a crash or
    // exception.
    ReadPreferenceXml(text);
    const XmlParse parsed = ParseXml(text);
    if (!parsed.root) return parsed.error.empty() ? "no root and no error" : "";
    const std::string written = WriteXml(*parsed.root);
    const XmlParse again = ParseXml(written);
    if (!again.root) return "written XML does not read back: " + again.error;
    if (!Same(*parsed.root, *again.root)) return "written XML reads back different: " + written;
    return {};
}

// A sound read is whole and in range, and what it writes as 16-bit PCM reads back as the same shape.
std::string FuzzWavReader(const std::uint8_t* data, std::size_t size)
{
    const WavRead read = ReadWav(ByteView(data, size));
    if (!read.sound) return read.error.empty() ? "no sound and no error" : "";
    const SoundData& sound = *read.sound;
    if (sound.channels < 1 || sound.channels > 2) return "channels out of range";
    if (sound.frequency < 1 || sound.frequency > kMaxWavFrequency) return "rate out of range";
    // The pointer is tested before it is followed. Samples are counted over all channels: 100
    // frames in 2 channels need 200.
    if (!sound.samples || static_cast<std::int64_t>(sound.samples->size()) != sound.frames * sound.channels)
        return "the frame count does not match the samples";
    for (const float sample : *sound.samples) {
        // Written as a negated range test so that NaN fails too: both comparisons are false for
        // it, while a test for below -1 or above 1 would let it through.
        if (!(sample >= -1.0f && sample <= 1.0f)) return "a sample outside -1..1";
    }
    // Rounding to 16 bits may shift a sample slightly, so only frame count, channels and rate are
    // compared afterwards.
    const WavRead again = ReadWav(EncodeWav16(*sound.samples, sound.channels, sound.frequency));
    if (!again.sound) return "written WAV does not read back: " + again.error;
    if (again.sound->frames != sound.frames || again.sound->channels != sound.channels ||
        again.sound->frequency != sound.frequency)
        return "written WAV reads back in another shape";
    return {};
}

// The position in the returned list becomes the number in the seed file name, sample_0.bin to
// sample_3.bin, so reordering the records changes which file holds which.
std::vector<Bytes> SampleRecords()
{
    Sample empty;
    Sample full;
    full.id = 7;
    full.flag = true;
    full.big = -(1LL << 50);
    // 0.1 has no exact binary form, so a detour through float would change its bits.
    full.precise = 0.1;
    full.name = "player";
    full.leaf = {1.5f, -2.0f, Kind::Two};
    full.names = {"a", "", "c"};
    full.leaves = {{0, 1, Kind::One}, {2, 3, Kind::None}};
    // The empty row in the middle shows whether a zero length leaves the row after it intact.
    full.grid = {{1, 2, 3}, {}, {4}};
    full.bits = {true, false, true};
    full.byId = {{1, {}}, {-5, {9, 9, Kind::One}}};
    full.tags = {{"k", "v"}};
    full.token = "t";
    Sample nested;
    nested.children.resize(2);
    nested.children[1].children.resize(1);
    nested.children[1].children[0].name = "deep";
    Sample pastTheLimit;   // whole and well formed, but larger than any record file may be
    pastTheLimit.name.assign(kRecordMaxBytes, 'n');
    return {WriteRecord(empty), WriteRecord(full), WriteRecord(nested), WriteRecord(pastTheLimit)};
}

namespace {
// Seventeen calls, indexed by the first input byte modulo the count. Adding or reordering entries
// changes which call a stored seed exercises.
constexpr std::uint32_t kFuzzNetCalls[] = {
    NetCarCall::GetSyncVars_ServerRpc,        NetCarCall::SetSyncVars_ServerRpc,         NetCarCall::SetSyncVars_ClientRpc,
    NetCarCall::Get_Connection_Info_ServerRpc, NetCarCall::Send_Connection_Info_ClientRpc, NetCarCall::UpdateVehicle_ServerRpc_Short,
    NetCarCall::UpdateVehicle_ServerRpc_Full,  NetCarCall::UpdateVehicle_ClientRpc_Short, NetCarCall::UpdateVehicle_ClientRpc_Full,
    NetCarCall::DoRespawn_ServerRpc,          NetCarCall::DoRespawn_ClientRpc,           NetCarCall::PauseRigidbody_ServerRpc,
    NetCarCall::PauseRigidbody_ClientRpc,     NetCarCall::SendChatEmoji_ServerRpc,       NetCarCall::SendChatEmoji_ClientRpc,
    NetCarCall::CreateDummyServerRpc,         NetCarCall::DestroyDummyServerRpc};

// What a decoded message writes, or none when the payload does not decode.
std::optional<Bytes> FuzzNetReencode(std::uint32_t call, ByteView payload)
{
    switch (call) {
    case NetCarCall::SetSyncVars_ServerRpc:
    case NetCarCall::SetSyncVars_ClientRpc:
        if (const auto v = NetCarMessages::DecodeSyncVars(payload)) return NetCarMessages::Encode(*v);
        return std::nullopt;
    case NetCarCall::Send_Connection_Info_ClientRpc:
        if (const auto v = NetCarMessages::DecodeConnectionInfo(payload)) return NetCarMessages::Encode(*v);
        return std::nullopt;
    case NetCarCall::UpdateVehicle_ServerRpc_Short:
    case NetCarCall::UpdateVehicle_ClientRpc_Short:
    case NetCarCall::UpdateVehicle_ServerRpc_Full:
    case NetCarCall::UpdateVehicle_ClientRpc_Full: {
        const bool full = call == NetCarCall::UpdateVehicle_ServerRpc_Full || call == NetCarCall::UpdateVehicle_ClientRpc_Full;
        if (const auto v = NetCarMessages::DecodeState(payload, full)) return NetCarMessages::Encode(*v);
        return std::nullopt;
    }
    case NetCarCall::DoRespawn_ServerRpc:
    case NetCarCall::DoRespawn_ClientRpc:
        if (const auto v = NetCarMessages::DecodeRespawn(payload)) return NetCarMessages::Encode(*v);
        return std::nullopt;
    case NetCarCall::PauseRigidbody_ServerRpc:
    case NetCarCall::PauseRigidbody_ClientRpc:
        if (const auto v = NetCarMessages::DecodePause(payload)) return NetCarMessages::Encode(*v);
        return std::nullopt;
    case NetCarCall::SendChatEmoji_ServerRpc:
    case NetCarCall::SendChatEmoji_ClientRpc:
        if (const auto v = NetCarMessages::DecodeEmoji(payload)) return NetCarMessages::Encode(*v);
        return std::nullopt;
    case NetCarCall::CreateDummyServerRpc:
        if (const auto v = NetCarMessages::DecodeDummy(payload)) return NetCarMessages::Encode(*v);
        return std::nullopt;
    // The calls without a case carry no data: an empty payload gives engaged but empty Bytes,
    // which differs from nullopt, and any other payload is refused.
    default: return payload.empty() ? std::optional<Bytes>(Bytes{}) : std::nullopt;
    }
}
}  // namespace

// A payload that decodes writes a form that decodes again and writes the same; the generic reader stays bounded
// whatever the bytes say.
std::string FuzzNetMessage(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no call to pick, and size - 1 below would wrap around.
    if (size == 0) return {};
    // A first byte of 20 gives 20 % 17 = 3, which is Get_Connection_Info_ServerRpc.
    const std::uint32_t call = kFuzzNetCalls[data[0] % std::size(kFuzzNetCalls)];
    const ByteView payload(data + 1, size - 1);
    if (NetCarMessages::IsWellFormed(call, payload) != FuzzNetReencode(call, payload).has_value())
        return "the well-formed check and the decoder disagree";
    // The first re-encoding may differ from the payload; only the second must match the first.
    if (const std::optional<Bytes> written = FuzzNetReencode(call, payload)) {
        const std::optional<Bytes> again = FuzzNetReencode(call, *written);
        if (!again) return "a written message does not decode";
        if (*again != *written) return "a written message decodes to another";
    }
    NetPayloadReader reader(payload);
    for (int step = 0; reader.ok() && step < 256; ++step) {
        // One input repeats one kind of read. Since 17 and 4 share no factor, first bytes 0 to 67
        // pair each call with each kind.
        switch (data[0] % 4) {
        case 0: reader.ReadString(); break;
        case 1: reader.ReadCount(); break;
        case 2: reader.ReadQuaternion(); break;
        default: reader.ReadFloat(); break;
        }
    }
    // A count that fell below zero would wrap to a huge unsigned value and be caught here.
    if (reader.remaining() > payload.size()) return "the reader ran past its payload";
    return {};
}
