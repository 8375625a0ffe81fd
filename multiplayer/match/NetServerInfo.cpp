/*
 * Passes the room code from server to client by two remote calls. A spawned client object asks at
 * once, the server's handler replies to the sender, and SetServerCode stores the code and raises
 * OnServerCodeUpdate.
 */
#include "multiplayer/match/NetServerInfo.h"

#include "platform/net_payload.h"

NetServerInfo::NetServerInfo() = default;

NetServerInfo::~NetServerInfo()
{
    if (instance == this) instance = nullptr;
}

void NetServerInfo::RegisterCalls(NetObjects& layer)
{
    layer.RegisterRpc(GetServerCode_ServerRpc, false);
    layer.RegisterRpc(SetServerCode_ClientRpc, false);
}

void NetServerInfo::OnNetworkSpawn()
{
    NetObject& object = netObject();
    if (object.IsServer()) {
        object.OnRpc(GetServerCode_ServerRpc, [this](NetClientId sender, ByteView) {
            NetPayloadWriter writer;
            // Read when the question arrives, so a code changed after the spawn is the one sent.
            writer.WriteString(serverCode);
            netObject().SendClientRpc(SetServerCode_ClientRpc, writer.bytes(), sender);
        });
        return;
    }
    if (instance) return;
    instance = this;
    // The handler is in place before the question goes out, so the reply finds it.
    object.OnRpc(SetServerCode_ClientRpc, [this](NetClientId, ByteView payload) { SetServerCode(payload); });
    GetServerCode();
}

void NetServerInfo::GetServerCode() { netObject().SendServerRpc(GetServerCode_ServerRpc, {}); }

void NetServerInfo::SetServerCode(ByteView payload)
{
    NetPayloadReader reader(payload);
    const std::optional<std::string> code = reader.ReadString();
    // A payload that is cut short or has bytes left over is dropped, and the former code stays.
    if (!reader.Finished() || !code) return;
    serverCode = *code;
    OnServerCodeUpdate.Raise(*code);
}
