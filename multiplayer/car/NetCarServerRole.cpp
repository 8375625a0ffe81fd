/*
 * Handles the calls a car's owner and other clients send to the server. RegisterCalls declares the
 * calls to the network layer, and OnNetworkSpawn attaches a handler to each server-bound one.
 * Identity values are decoded and stored so that they can be given to a client that asks later;
 * movement, respawn, pause and emoji calls go through Relay, which stores nothing. Malformed
 * payloads are reported through the context and go no further.
 */
#include "multiplayer/car/NetCarServerRole.h"

#include "multiplayer/match/OnlineServerContext.h"

void NetCarServerRole::RegisterCalls(NetObjects& layer)
{
    for (const std::uint32_t id :
         {NetCarCall::GetSyncVars_ServerRpc, NetCarCall::SetSyncVars_ServerRpc, NetCarCall::SetSyncVars_ClientRpc,
          NetCarCall::Get_Connection_Info_ServerRpc, NetCarCall::Send_Connection_Info_ClientRpc,
          NetCarCall::UpdateVehicle_ServerRpc_Short, NetCarCall::UpdateVehicle_ServerRpc_Full,
          NetCarCall::UpdateVehicle_ClientRpc_Short, NetCarCall::UpdateVehicle_ClientRpc_Full,
          NetCarCall::DoRespawn_ServerRpc, NetCarCall::DoRespawn_ClientRpc, NetCarCall::PauseRigidbody_ServerRpc,
          NetCarCall::PauseRigidbody_ClientRpc, NetCarCall::SendChatEmoji_ServerRpc, NetCarCall::SendChatEmoji_ClientRpc})
        layer.RegisterRpc(id, NetCarMessages::Find(id)->ownerOnly);
}

void NetCarServerRole::OnNetworkSpawn()
{
    NetObject& car = netObject();
    car.OnRpc(NetCarCall::GetSyncVars_ServerRpc, [this](NetClientId sender, ByteView payload) {
        if (!payload.empty()) return context.Dropped("a malformed GetSyncVars_ServerRpc", sender);
        GetSyncVars(sender);
    });
    car.OnRpc(NetCarCall::SetSyncVars_ServerRpc, [this](NetClientId sender, ByteView payload) { SetSyncVars(sender, payload); });
    car.OnRpc(NetCarCall::Get_Connection_Info_ServerRpc, [this](NetClientId sender, ByteView payload) {
        if (!payload.empty()) return context.Dropped("a malformed Get_Connection_Info_ServerRpc", sender);
        GetConnectionInfo(sender);
    });
    for (const std::uint32_t id : {NetCarCall::UpdateVehicle_ServerRpc_Short, NetCarCall::UpdateVehicle_ServerRpc_Full,
                                   NetCarCall::DoRespawn_ServerRpc, NetCarCall::PauseRigidbody_ServerRpc,
                                   NetCarCall::SendChatEmoji_ServerRpc})
        car.OnRpc(id, [this, id](NetClientId sender, ByteView payload) { Relay(sender, id, payload); });
}

void NetCarServerRole::GetSyncVars(NetClientId sender)
{
    // Until a nickname has been set there is no identity to give, and the request goes unanswered.
    if (!values.nickName || values.nickName->empty()) return;
    netObject().SendClientRpc(NetCarCall::SetSyncVars_ClientRpc, NetCarMessages::Encode(values), sender);
}

// The payload is decoded before anything is stored, so a malformed one leaves the earlier identity
// in place. The asking client alone is answered in GetSyncVars, while here no receiver is named
// and the new values go to all.
void NetCarServerRole::SetSyncVars(NetClientId sender, ByteView payload)
{
    const std::optional<NetCarSyncVars> decoded = NetCarMessages::DecodeSyncVars(payload);
    if (!decoded) return context.Dropped("a malformed SetSyncVars_ServerRpc", sender);
    values = *decoded;
    context.CountRelayed(sender, NetCarCall::SetSyncVars_ServerRpc);
    netObject().SendClientRpc(NetCarCall::SetSyncVars_ClientRpc, NetCarMessages::Encode(values));
}

void NetCarServerRole::GetConnectionInfo(NetClientId sender)
{
    context.log.Info("Get_Connection_Info_ServerRpc from client " + std::to_string(sender));
    const Bytes info = NetCarMessages::Encode(NetCarConnectionInfo{kServerID, kAllocationID, kNumPlayers});
    netObject().SendClientRpc(NetCarCall::Send_Connection_Info_ClientRpc, info, sender);
}

// The original bytes are sent on under the relay id, without encoding them again. Bind this only
// to calls whose table row has a relay id. The sender's ownership is not tested here;
// RegisterCalls handed that rule to the layer.
void NetCarServerRole::Relay(NetClientId sender, std::uint32_t callId, ByteView payload)
{
    const NetCarMessages::Call* call = NetCarMessages::Find(callId);
    if (!NetCarMessages::IsWellFormed(callId, payload)) return context.Dropped("a malformed " + std::string(call->name), sender);
    context.CountRelayed(sender, callId);
    netObject().SendClientRpc(call->relayedAs, payload);
}
