// A game client's networked car against the dedicated server in this process: the car object the server spawns
// for the player becomes the local networked car, builds its model and sends its first calls in order; the
// connection info reaches it alone and it streams its state to the other clients. Every wait has a deadline.
#include "multiplayer/car/NetVehicleLink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DedicatedServer.h"
#include "EngineHarness.h"
#include "GameHarness.h"
#include "RunUntil.h"
#include "frame/templates/CarPrefabLibrary.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "multiplayer/car/NetVehicleController.h"
#include "multiplayer/match/ClientConnectionData.h"
#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "multiplayer/match/OnlineServerContext.h"
#include "multiplayer/match/OnlineTemplates.h"
#include "platform/game_object.h"
#include "platform/physics_rigidbody.h"

namespace {
// One call that reached the watching client: the id of the car object it came on and the id of the
// call, kept in order of arrival.
struct NetVehicleLinkHeard {
    NetObjectId object;
    std::uint32_t call;
};

// Holds a server and two client layers in one process. The game's layer builds real networked cars
// in the game engine, while the watcher's layer records four kinds of call on each car and sends
// nothing for it. Pump steps every side in turn, so a test starts its clients and then pumps until
// the state it waits for is reached.
class NetVehicleLinkTest : public ::testing::Test {
protected:
    EngineHarness serverHarness;
    GameHarness game;
    Logger log;
    std::unique_ptr<DedicatedServer> server;
    NetObjects gameLayer{log};
    NetObjects watcherLayer{log};
    std::vector<NetVehicleLinkHeard> watcherHeard;

    NetVehicleLinkTest()
    {
        ServerOptions options;
        // Port 0 lets the system pick a free port, so runs side by side do not collide; the tests
        // read the real one from server->port().
        options.port = 0;
        options.dataDir = serverHarness.dataDir() + "/server";
        server = std::make_unique<DedicatedServer>(serverHarness.engine(), options);
        EXPECT_EQ(server->Start(), "");
        OnlineTemplates::RegisterClient(gameLayer);
        NetVehicleLink::RegisterClient(gameLayer, game.engine());
        OnlineTemplates::RegisterClient(watcherLayer);
        // The recorder takes the place of the car template on this layer, so the watcher makes no
        // NetVehicleController and the static controller lists hold the game's cars alone.
        watcherLayer.RegisterTemplate(NetCarServerRole::kTypeName, [this](NetObject& car) {
            for (const std::uint32_t call : {NetCarCall::SetSyncVars_ClientRpc, NetCarCall::Send_Connection_Info_ClientRpc,
                                             NetCarCall::UpdateVehicle_ClientRpc_Full, NetCarCall::UpdateVehicle_ClientRpc_Short})
                car.OnRpc(call, [this, &car, call](NetClientId, ByteView) { watcherHeard.push_back({car.id(), call}); });
        });
        game->RegisterTemplate("NetLinkCar", [](GameObject& root) { root.AddComponent<Rigidbody>().SetUseGravity(false); });
        CarItem item;
        item.carID = CarID::car_000;
        // The path has to match the template name registered above, which makes the car model a
        // bare Rigidbody that does not fall.
        item.mainPrefab.path = "NetLinkCar";
        PrefabLibraryManager::CarLibrary().objects.push_back(item);
        ClientMultiplayEntryPoint::IsLevelReady = true;
    }
    // One round steps the server, then both client layers, then one game frame, and tests the
    // condition last, so done() sees what the round brought. The result is false once the seconds
    // run out.
    bool Pump(const std::function<bool()>& done, double seconds = 5)
    {
        return RunUntil([&] {
            serverHarness->mainThread().Drain();
            server->Tick();
            gameLayer.Poll();
            watcherLayer.Poll();
            game.frames(1);
            return done();
        }, seconds);
    }
    std::size_t Heard(std::uint32_t call) const
    {
        std::size_t count = 0;
        for (const NetVehicleLinkHeard& heard : watcherHeard) count += heard.call == call;
        return count;
    }
};
}  // namespace

TEST_F(NetVehicleLinkTest, TheOwnersCarAsksForItsConnectionInfoThenSendsItsIdentityAndStreams)
{
    int ready = 0;
    std::string readyValues;
    NetVehicleController::OwnerClientReady.Add(EventKey::Explicit(&ready), [&](std::string server, std::string allocation,
                                                                               int players, float) {
        ++ready;
        readyValues = server + "/" + allocation + "/" + std::to_string(players);
    });
    ASSERT_TRUE(watcherLayer.StartClient("127.0.0.1", server->port(), ClientConnectionData{"watcher"}.ToPayload()));
    ASSERT_TRUE(gameLayer.StartClient("127.0.0.1", server->port(), ClientConnectionData{"player"}.ToPayload()));
    ASSERT_TRUE(Pump([&] { return ready > 0 && Heard(NetCarCall::UpdateVehicle_ClientRpc_Full) > 0; }));
    // The condition is never met, so this just runs 0.3 s more: a second ready event or a
    // connection info sent to the wrong client would have time to arrive before the counts are
    // read.
    Pump([] { return false; }, 0.3);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(readyValues, "testServerID/testAllocationID/99");
    EXPECT_EQ(Heard(NetCarCall::Send_Connection_Info_ClientRpc), 0u) << "the connection info goes to the asker alone";
    EXPECT_GE(Heard(NetCarCall::SetSyncVars_ClientRpc), 1u);
    NetVehicleController* own = NetVehicleController::ownerNetVehicleController.get();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->ownerClientId, gameLayer.LocalClientId());
    EXPECT_EQ(own->gameObject().name(), "NetVehicleController_Player " + std::to_string(gameLayer.LocalClientId()));
    // The server counts by the ids of the calls sent to it, while the watcher heard the matching
    // client calls; together they cover both halves of the relay.
    const auto relayed = server->context().relayedById;
    ASSERT_TRUE(relayed.count(NetCarCall::SetSyncVars_ServerRpc));
    EXPECT_TRUE(relayed.count(NetCarCall::UpdateVehicle_ServerRpc_Full));
}

TEST_F(NetVehicleLinkTest, APlayerWhoLeavesTakesTheirCarOffEveryOtherClient)
{
    std::vector<NetVehicleController*> gone;
    NetVehicleController::OnPlayerDisconnected.Add(EventKey::Explicit(&gone),
                                                   [&](NetVehicleController* car) { gone.push_back(car); });
    ASSERT_TRUE(watcherLayer.StartClient("127.0.0.1", server->port(), ClientConnectionData{"watcher"}.ToPayload()));
    ASSERT_TRUE(gameLayer.StartClient("127.0.0.1", server->port(), ClientConnectionData{"player"}.ToPayload()));
    // Two controllers in the game are the player's own car and its copy of the watcher's car.
    ASSERT_TRUE(Pump([&] { return NetVehicleController::allNetVehicleControllers.size() == 2; }));
    NetVehicleController* watchersCar = nullptr;
    for (const Ref<NetVehicleController>& car : NetVehicleController::allNetVehicleControllers)
        if (car && !car->IsOwner) watchersCar = car.get();
    ASSERT_TRUE(watchersCar);
    watcherLayer.Shutdown();
    ASSERT_TRUE(Pump([&] { return NetVehicleController::allNetVehicleControllers.size() == 1; }));
    // The pointer is compared and not followed, so the check holds even if the car object is
    // already destroyed. Comparing the whole vector also proves that the event came once.
    EXPECT_EQ(gone, std::vector<NetVehicleController*>{watchersCar});
    EXPECT_TRUE(NetVehicleController::ownerNetVehicleController);
    NetVehicleController::OnPlayerDisconnected.Remove(EventKey::Explicit(&gone));   // the own car goes after the test
}
