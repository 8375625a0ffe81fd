// The dedicated server's part of a player's networked car: it keeps the car's identity values (nickname,
// colour, car id, customization), answers the identity and connection-info questions, and sends every other
// call of the owner on to all clients after checking its payload. It keeps no motion state.
#pragma once

#include "multiplayer/car/NetCarMessages.h"
#include "platform/netobjects.h"

class OnlineServerContext;

class NetCarServerRole : public NetBehaviour {
public:
    static constexpr const char* kTypeName = "NetVehicleController";
    static constexpr const char* kServerID = "testServerID";
    static constexpr const char* kAllocationID = "testAllocationID";
    static constexpr std::int64_t kNumPlayers = 99;

    explicit NetCarServerRole(OnlineServerContext& serverContext) : context(serverContext) {}

    // Registers every call of the car with the layer (both ends use the same table).
    static void RegisterCalls(NetObjects& layer);

    const NetCarSyncVars& identity() const { return values; }

protected:
    void OnNetworkSpawn() override;

private:
    void GetSyncVars(NetClientId sender);
    void SetSyncVars(NetClientId sender, ByteView payload);
    void GetConnectionInfo(NetClientId sender);
    void Relay(NetClientId sender, std::uint32_t callId, ByteView payload);

    OnlineServerContext& context;
    NetCarSyncVars values;
};
