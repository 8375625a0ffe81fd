/*
 * Describes the car's remote calls in one table and turns their payloads into bytes and back. A
 * sender calls Encode for a struct, and the receiver picks the matching Decode function by message
 * id, since the bytes do not say which message they are. Each Encode and Decode pair must handle
 * the same fields in the same order, because nothing in a payload marks where a field starts. Find
 * gives the rules for an id, and IsWellFormed runs the fitting decoder just to test a payload,
 * which lets a server check a message and pass on the original bytes.
 */
#include "multiplayer/car/NetCarMessages.h"

#include <array>

#include "platform/net_payload.h"

namespace {
using Direction = NetCarMessages::Direction;
// Each row holds id, name, direction, owner-only flag and relay id. Look rows up by id, since the
// short and full UpdateVehicle calls share a name. A relay id must name a client call with the
// same payload layout: the short server update is relayed as the short client update, not the full
// one. The array size is written out, so an extra row fails to compile, while a missing one leaves
// a zeroed entry at the end.
constexpr std::array<NetCarMessages::Call, 17> kNetCarMessagesCalls = {{
    {NetCarCall::GetSyncVars_ServerRpc, "GetSyncVars_ServerRpc", Direction::ToServer, false, 0},
    {NetCarCall::SetSyncVars_ServerRpc, "SetSyncVars_ServerRpc", Direction::ToServer, true,
     NetCarCall::SetSyncVars_ClientRpc},
    {NetCarCall::SetSyncVars_ClientRpc, "SetSyncVars_ClientRpc", Direction::ToClients, false, 0},
    {NetCarCall::Get_Connection_Info_ServerRpc, "Get_Connection_Info_ServerRpc", Direction::ToServer, true, 0},
    {NetCarCall::Send_Connection_Info_ClientRpc, "Send_Connection_Info_ClientRpc", Direction::ToClients, false, 0},
    {NetCarCall::UpdateVehicle_ServerRpc_Short, "UpdateVehicle_ServerRpc", Direction::ToServer, true,
     NetCarCall::UpdateVehicle_ClientRpc_Short},
    {NetCarCall::UpdateVehicle_ServerRpc_Full, "UpdateVehicle_ServerRpc", Direction::ToServer, true,
     NetCarCall::UpdateVehicle_ClientRpc_Full},
    {NetCarCall::UpdateVehicle_ClientRpc_Short, "UpdateVehicle_ClientRpc", Direction::ToClients, false, 0},
    {NetCarCall::UpdateVehicle_ClientRpc_Full, "UpdateVehicle_ClientRpc", Direction::ToClients, false, 0},
    {NetCarCall::DoRespawn_ServerRpc, "DoRespawn_ServerRpc", Direction::ToServer, true, NetCarCall::DoRespawn_ClientRpc},
    {NetCarCall::DoRespawn_ClientRpc, "DoRespawn_ClientRpc", Direction::ToClients, false, 0},
    {NetCarCall::PauseRigidbody_ServerRpc, "PauseRigidbody_ServerRpc", Direction::ToServer, true,
     NetCarCall::PauseRigidbody_ClientRpc},
    {NetCarCall::PauseRigidbody_ClientRpc, "PauseRigidbody_ClientRpc", Direction::ToClients, false, 0},
    {NetCarCall::SendChatEmoji_ServerRpc, "SendChatEmoji_ServerRpc", Direction::ToServer, true,
     NetCarCall::SendChatEmoji_ClientRpc},
    {NetCarCall::SendChatEmoji_ClientRpc, "SendChatEmoji_ClientRpc", Direction::ToClients, false, 0},
    {NetCarCall::CreateDummyServerRpc, "CreateDummyServerRpc", Direction::ToServer, false, 0},
    {NetCarCall::DestroyDummyServerRpc, "DestroyDummyServerRpc", Direction::ToServer, false, 0},
}};

// Shared frame of the decoders: readAll reads every field without checking, and the reader is
// asked once at the end whether the payload was used up properly. The value must not be used
// before that check, as it may have been filled from a bad payload.
template <class T, class ReadAll>
std::optional<T> NetCarMessagesDecode(ByteView payload, ReadAll readAll)
{
    NetPayloadReader reader(payload);
    T value = readAll(reader);
    if (!reader.Finished()) return std::nullopt;
    return value;
}
}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// does not own it.
const NetCarMessages::Call* NetCarMessages::Find(std::uint32_t id)
{
    for (const Call& call : kNetCarMessagesCalls)
        if (call.id == id) return &call;
    return nullptr;
}

// A flag comes first, and an absent tick is that flag alone. ReadTick has to follow the same
// order; any change here must be made there too.
void NetCarMessages::WriteTick(NetPayloadWriter& writer, const std::optional<TickResult>& tick)
{
    writer.WriteBool(tick.has_value());
    if (!tick) return;
    writer.WriteVector4(tick->wheelAngularVelocity);
    writer.WriteFloat(tick->wheelSteerAngle);
    writer.WriteVector3(tick->velocity);
    writer.WriteVector3(tick->angularVelocity);
}

std::optional<TickResult> NetCarMessages::ReadTick(NetPayloadReader& reader)
{
    // An absent tick is a valid result, not a decoding error; whether the payload was sound is
    // settled later by the reader's final check.
    if (!reader.ReadBool()) return std::nullopt;
    TickResult tick;
    tick.wheelAngularVelocity = reader.ReadVector4();
    tick.wheelSteerAngle = reader.ReadFloat();
    tick.velocity = reader.ReadVector3();
    tick.angularVelocity = reader.ReadVector3();
    return tick;
}

Bytes NetCarMessages::Encode(const NetCarSyncVars& values)
{
    NetPayloadWriter writer;
    writer.WriteString(values.nickName);
    writer.WriteColor(values.playerColor);
    writer.WriteInt32(static_cast<std::int32_t>(values.carID));
    writer.WriteString(values.customSet);
    return writer.Take();
}

Bytes NetCarMessages::Encode(const NetCarConnectionInfo& info)
{
    NetPayloadWriter writer;
    writer.WriteString(info.serverID);
    writer.WriteString(info.allocationID);
    writer.WriteCount(info.numPlayers);
    return writer.Take();
}

// The full flag is not written, so the message id has to carry it: a full state must go out under
// a Full id and a short one under a Short id, or the receiver will expect the wrong length. The
// pose follows the tick even when the tick is absent.
Bytes NetCarMessages::Encode(const NetCarState& state)
{
    NetPayloadWriter writer;
    WriteTick(writer, state.tick);
    if (state.full) {
        writer.WriteVector3(state.position);
        writer.WriteVector3(state.rotation);
    }
    return writer.Take();
}

Bytes NetCarMessages::Encode(const NetCarRespawn& respawn)
{
    NetPayloadWriter writer;
    writer.WriteVector3(respawn.position);
    writer.WriteVector3(respawn.rotation);
    return writer.Take();
}

// The rotation travels as a quaternion here, whereas state and respawn messages send three angles;
// the receiving side must not mix the two.
Bytes NetCarMessages::Encode(const NetCarPause& pause)
{
    NetPayloadWriter writer;
    writer.WriteBool(pause.isKinematic);
    writer.WriteVector3(pause.pos);
    writer.WriteQuaternion(pause.rot);
    return writer.Take();
}

Bytes NetCarMessages::Encode(const NetCarEmoji& emoji)
{
    NetPayloadWriter writer;
    writer.WriteString(emoji.name);
    writer.WriteString(emoji.chatEmoji);
    return writer.Take();
}

Bytes NetCarMessages::Encode(const NetCarDummy& dummy)
{
    NetPayloadWriter writer;
    writer.WriteInt32(static_cast<std::int32_t>(dummy.carId));
    writer.WriteString(dummy.jsonCustomSet);
    return writer.Take();
}

std::optional<NetCarSyncVars> NetCarMessages::DecodeSyncVars(ByteView payload)
{
    return NetCarMessagesDecode<NetCarSyncVars>(payload, [](NetPayloadReader& reader) {
        // One statement per field fixes the reading order. Passing the reads as arguments of a
        // single function call would leave their order to the compiler.
        NetCarSyncVars values;
        values.nickName = reader.ReadString();
        values.playerColor = reader.ReadColor();
        values.carID = static_cast<CarID>(reader.ReadInt32());
        values.customSet = reader.ReadString();
        return values;
    });
}

std::optional<NetCarConnectionInfo> NetCarMessages::DecodeConnectionInfo(ByteView payload)
{
    return NetCarMessagesDecode<NetCarConnectionInfo>(payload, [](NetPayloadReader& reader) {
        NetCarConnectionInfo info;
        info.serverID = reader.ReadString();
        info.allocationID = reader.ReadString();
        info.numPlayers = reader.ReadCount();
        return info;
    });
}

// The caller gives full according to the message id. With the wrong value the pose is either left
// unread at the end or read from bytes that are not there, and the result is none.
std::optional<NetCarState> NetCarMessages::DecodeState(ByteView payload, bool full)
{
    return NetCarMessagesDecode<NetCarState>(payload, [full](NetPayloadReader& reader) {
        NetCarState state;
        state.full = full;
        state.tick = ReadTick(reader);
        if (full) {
            state.position = reader.ReadVector3();
            state.rotation = reader.ReadVector3();
        }
        return state;
    });
}

std::optional<NetCarRespawn> NetCarMessages::DecodeRespawn(ByteView payload)
{
    return NetCarMessagesDecode<NetCarRespawn>(payload, [](NetPayloadReader& reader) {
        NetCarRespawn respawn;
        respawn.position = reader.ReadVector3();
        respawn.rotation = reader.ReadVector3();
        return respawn;
    });
}

std::optional<NetCarPause> NetCarMessages::DecodePause(ByteView payload)
{
    return NetCarMessagesDecode<NetCarPause>(payload, [](NetPayloadReader& reader) {
        NetCarPause pause;
        pause.isKinematic = reader.ReadBool();
        pause.pos = reader.ReadVector3();
        pause.rot = reader.ReadQuaternion();
        return pause;
    });
}

std::optional<NetCarEmoji> NetCarMessages::DecodeEmoji(ByteView payload)
{
    return NetCarMessagesDecode<NetCarEmoji>(payload, [](NetPayloadReader& reader) {
        NetCarEmoji emoji;
        emoji.name = reader.ReadString();
        emoji.chatEmoji = reader.ReadString();
        return emoji;
    });
}

std::optional<NetCarDummy> NetCarMessages::DecodeDummy(ByteView payload)
{
    return NetCarMessagesDecode<NetCarDummy>(payload, [](NetPayloadReader& reader) {
        NetCarDummy dummy;
        dummy.carId = static_cast<CarID>(reader.ReadInt32());
        dummy.jsonCustomSet = reader.ReadString();
        return dummy;
    });
}

// Relayed pairs share a case because the client call carries the same bytes as the server call. A
// new call needs a case here as well as a table row; without one it falls to the default and its
// payloads are rejected.
bool NetCarMessages::IsWellFormed(std::uint32_t id, ByteView payload)
{
    switch (id) {
    case NetCarCall::GetSyncVars_ServerRpc:
    case NetCarCall::Get_Connection_Info_ServerRpc:
    // These calls have no arguments, so even one byte makes them malformed.
    case NetCarCall::DestroyDummyServerRpc: return payload.empty();
    case NetCarCall::SetSyncVars_ServerRpc:
    case NetCarCall::SetSyncVars_ClientRpc: return DecodeSyncVars(payload).has_value();
    case NetCarCall::Send_Connection_Info_ClientRpc: return DecodeConnectionInfo(payload).has_value();
    case NetCarCall::UpdateVehicle_ServerRpc_Short:
    case NetCarCall::UpdateVehicle_ClientRpc_Short: return DecodeState(payload, false).has_value();
    case NetCarCall::UpdateVehicle_ServerRpc_Full:
    case NetCarCall::UpdateVehicle_ClientRpc_Full: return DecodeState(payload, true).has_value();
    case NetCarCall::DoRespawn_ServerRpc:
    case NetCarCall::DoRespawn_ClientRpc: return DecodeRespawn(payload).has_value();
    case NetCarCall::PauseRigidbody_ServerRpc:
    case NetCarCall::PauseRigidbody_ClientRpc: return DecodePause(payload).has_value();
    case NetCarCall::SendChatEmoji_ServerRpc:
    case NetCarCall::SendChatEmoji_ClientRpc: return DecodeEmoji(payload).has_value();
    case NetCarCall::CreateDummyServerRpc: return DecodeDummy(payload).has_value();
    default: return false;
    }
}
