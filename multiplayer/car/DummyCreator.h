// The test-dummy spawner's calls. Any client may send them; the server ignores CreateDummyServerRpc and, with the
// developer switch alone, destroys its oldest dummy car on DestroyDummyServerRpc (else logs and drops the call).
#pragma once

#include <vector>

#include "multiplayer/car/NetCarMessages.h"
#include "platform/netobjects.h"

class OnlineServerContext;

class DummyCreator : public NetBehaviour {
public:
    static constexpr const char* kTypeName = "DummyCreator";

    // The server's context; null on a client.
    explicit DummyCreator(OnlineServerContext* serverContext = nullptr) : context(serverContext) {}

    static void RegisterCalls(NetObjects& layer);

    // Dummy car objects made on the server, oldest first.
    std::vector<NetObjectId> instatiatedCars;
    int nextSpawnPoint = 0;

    bool IsServer() const { return netObject().IsServer(); }
    void CreateDummy(CarID carId, const std::string& jsonCustomSet);
    void DestroyDummy();

protected:
    void OnNetworkSpawn() override;

private:
    void DestroyOldest(NetClientId sender);
    OnlineServerContext* context;
};
