/*
 * Sends the test-dummy calls from clients and handles them on the server. Handlers are installed
 * at network spawn, and the developer switch is checked when a destroy call arrives.
 */
#include "multiplayer/car/DummyCreator.h"

#include "multiplayer/match/OnlineServerContext.h"

void DummyCreator::RegisterCalls(NetObjects& layer)
{
    layer.RegisterRpc(NetCarCall::CreateDummyServerRpc, false);
    layer.RegisterRpc(NetCarCall::DestroyDummyServerRpc, false);
}

void DummyCreator::OnNetworkSpawn()
{
    NetObject& object = netObject();
    // Clients have no context, so they install no handlers; DestroyOldest relies on this check
    // when it uses context.
    if (!object.IsServer() || !context) return;
    object.OnRpc(NetCarCall::CreateDummyServerRpc, [this](NetClientId sender, ByteView payload) {
        // The payload is decoded only to report a malformed one.
        if (!NetCarMessages::DecodeDummy(payload)) context->Dropped("a malformed CreateDummyServerRpc", sender);
    });
    object.OnRpc(NetCarCall::DestroyDummyServerRpc, [this](NetClientId sender, ByteView) { DestroyOldest(sender); });
}

void DummyCreator::CreateDummy(CarID carId, const std::string& jsonCustomSet)
{
    netObject().SendServerRpc(NetCarCall::CreateDummyServerRpc, NetCarMessages::Encode(NetCarDummy{carId, jsonCustomSet}));
}

void DummyCreator::DestroyDummy() { netObject().SendServerRpc(NetCarCall::DestroyDummyServerRpc, {}); }

void DummyCreator::DestroyOldest(NetClientId sender)
{
    if (!context->developer) {
        context->Dropped("DestroyDummyServerRpc (developer builds only)", sender);
        return;
    }
    if (instatiatedCars.empty()) return;
    const NetObjectId oldest = instatiatedCars.front();
    // The id leaves the list before the despawn, so a later call cannot pick the same object
    // again.
    instatiatedCars.erase(instatiatedCars.begin());
    netObject().layer().Despawn(oldest);
}
