// The remote calls of the networked car and the test-dummy spawner: message ids, direction, the owner-only rule,
// and each payload in wire order (platform/net_payload.h encodings). Decoding takes a peer's bytes: a payload that
// is short, long, carries a bad string count, a non-finite float or a zero quaternion gives none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "multiplayer/car/TickResult.h"
#include "platform/bytes.h"
#include "platform/color.h"
#include "platform/math.h"
#include "playerdata/CarID.h"

class NetPayloadReader;
class NetPayloadWriter;

namespace NetCarCall {
inline constexpr std::uint32_t GetSyncVars_ServerRpc = 1223404056;
inline constexpr std::uint32_t SetSyncVars_ServerRpc = 3029582170;
inline constexpr std::uint32_t SetSyncVars_ClientRpc = 1483721095;
inline constexpr std::uint32_t Get_Connection_Info_ServerRpc = 2562911202;
inline constexpr std::uint32_t Send_Connection_Info_ClientRpc = 1721687920;
inline constexpr std::uint32_t UpdateVehicle_ServerRpc_Short = 562363468;
inline constexpr std::uint32_t UpdateVehicle_ServerRpc_Full = 2350588317;
inline constexpr std::uint32_t UpdateVehicle_ClientRpc_Short = 885319220;
inline constexpr std::uint32_t UpdateVehicle_ClientRpc_Full = 1180945961;
inline constexpr std::uint32_t DoRespawn_ServerRpc = 4131910210;
inline constexpr std::uint32_t DoRespawn_ClientRpc = 3073545022;
inline constexpr std::uint32_t PauseRigidbody_ServerRpc = 1047934974;
inline constexpr std::uint32_t PauseRigidbody_ClientRpc = 549753319;
inline constexpr std::uint32_t SendChatEmoji_ServerRpc = 507529831;
inline constexpr std::uint32_t SendChatEmoji_ClientRpc = 3428691730;
inline constexpr std::uint32_t CreateDummyServerRpc = 1232869132;
inline constexpr std::uint32_t DestroyDummyServerRpc = 3423769530;
}  // namespace NetCarCall

struct NetCarSyncVars {
    std::optional<std::string> nickName;
    Color playerColor{0, 0, 0, 0};
    CarID carID = CarID::none;
    std::optional<std::string> customSet;
};

struct NetCarConnectionInfo {
    std::optional<std::string> serverID;
    std::optional<std::string> allocationID;
    std::int64_t numPlayers = 0;
};

// A state message: the short form carries the tick alone, the full form a pose too (rotation as Euler degrees).
struct NetCarState {
    std::optional<TickResult> tick;
    bool full = false;
    Vector3 position;
    Vector3 rotation;
};

struct NetCarRespawn {
    Vector3 position;
    Vector3 rotation;
};

struct NetCarPause {
    bool isKinematic = false;
    Vector3 pos;
    Quaternion rot = Quaternion::identity();
};

struct NetCarEmoji {
    std::optional<std::string> name;
    std::optional<std::string> chatEmoji;
};

struct NetCarDummy {
    CarID carId = CarID::none;
    std::optional<std::string> jsonCustomSet;
};

class NetCarMessages {
public:
    enum class Direction { ToServer, ToClients };
    struct Call {
        std::uint32_t id;
        std::string_view name;
        Direction direction;
        bool ownerOnly;
        // The client call the server sends on with the same payload; 0 for none.
        std::uint32_t relayedAs;
    };

    // The call of a message id; null for an id that is not one of these.
    static const Call* Find(std::uint32_t id);

    static Bytes Encode(const NetCarSyncVars& values);
    static Bytes Encode(const NetCarConnectionInfo& info);
    static Bytes Encode(const NetCarState& state);
    static Bytes Encode(const NetCarRespawn& respawn);
    static Bytes Encode(const NetCarPause& pause);
    static Bytes Encode(const NetCarEmoji& emoji);
    static Bytes Encode(const NetCarDummy& dummy);

    static std::optional<NetCarSyncVars> DecodeSyncVars(ByteView payload);
    static std::optional<NetCarConnectionInfo> DecodeConnectionInfo(ByteView payload);
    static std::optional<NetCarState> DecodeState(ByteView payload, bool full);
    static std::optional<NetCarRespawn> DecodeRespawn(ByteView payload);
    static std::optional<NetCarPause> DecodePause(ByteView payload);
    static std::optional<NetCarEmoji> DecodeEmoji(ByteView payload);
    static std::optional<NetCarDummy> DecodeDummy(ByteView payload);
    // Whether a payload is well formed for its call (an empty one for calls without a payload); false for an
    // unknown id.
    static bool IsWellFormed(std::uint32_t id, ByteView payload);

    static void WriteTick(NetPayloadWriter& writer, const std::optional<TickResult>& tick);
    static std::optional<TickResult> ReadTick(NetPayloadReader& reader);
};
