// A synthetic online player for the server's load, hostile-input and soak runs: a client of the networked-object
// layer that joins with its payload, sets up its car as the game does (connection info, then its identity) and
// then streams its car at the game's rates (a state message every 0.2 s, the full pose every 2 s), counting the
// other cars whose state reaches it. Step() drives it; it needs the game's library.
#pragma once

#include <chrono>
#include <set>
#include <string>

#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "multiplayer/match/ClientConnectionData.h"
#include "multiplayer/match/OnlineTemplates.h"
#include "platform/netobjects.h"

class SyntheticDriver {
public:
    static constexpr double kStateSeconds = 0.2;
    static constexpr double kFullSeconds = 2.0;

    SyntheticDriver(Logger& log, std::string player) : layer(log), playerId(std::move(player))
    {
        OnlineTemplates::RegisterClient(layer);
        layer.RegisterTemplate(NetCarServerRole::kTypeName, [this](NetObject& car) {
            for (const std::uint32_t call : {NetCarCall::UpdateVehicle_ClientRpc_Short, NetCarCall::UpdateVehicle_ClientRpc_Full})
                car.OnRpc(call, [this, &car](NetClientId, ByteView) {
                    if (!car.IsOwner()) othersStreaming.insert(car.OwnerClientId());
                });
        });
    }

    bool Connect(std::uint16_t port) { return layer.StartClient("127.0.0.1", port, ClientConnectionData{playerId}.ToPayload()); }

    // Polls and, once its car is there, sends what is due at `seconds` (a steady clock's reading).
    void Step(double seconds)
    {
        layer.Poll();
        NetObject* car = OwnCar();
        if (!car) return;
        if (!setUp) {
            car->SendServerRpc(NetCarCall::Get_Connection_Info_ServerRpc, {});
            car->SendServerRpc(NetCarCall::SetSyncVars_ServerRpc,
                               NetCarMessages::Encode(NetCarSyncVars{playerId, {1, 0.5f, 0, 1}, CarID::car_003, std::string("{}")}));
            setUp = true;
        }
        if (seconds < nextState) return;
        nextState = seconds + kStateSeconds;
        const bool full = seconds >= nextFull;
        if (full) nextFull = seconds + kFullSeconds;
        const float t = static_cast<float>(seconds);
        const NetCarState state{TickResult{{t, t, t, t}, 3.0f, {10, 0, 1}, {0, 0.1f, 0}}, full, {t, 0, 2}, {0, 90, 0}};
        car->SendServerRpc(full ? NetCarCall::UpdateVehicle_ServerRpc_Full : NetCarCall::UpdateVehicle_ServerRpc_Short,
                           NetCarMessages::Encode(state));
        ++sent;
    }

    NetObject* OwnCar()
    {
        if (!layer.IsConnectedClient()) return nullptr;
        for (NetObject* object : layer.Objects())
            if (object->typeName() == NetCarServerRole::kTypeName && object->IsOwner()) return object;
        return nullptr;
    }
    std::size_t OthersStreaming() const { return othersStreaming.size(); }
    void ForgetOthers() { othersStreaming.clear(); }

    NetObjects layer;
    std::string playerId;
    std::size_t sent = 0;

private:
    std::set<NetClientId> othersStreaming;
    bool setUp = false;
    double nextState = 0;
    double nextFull = 0;
};
