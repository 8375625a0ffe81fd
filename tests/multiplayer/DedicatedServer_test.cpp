// The dedicated server in this process against clients of the networked-object layer on 127.0.0.1: the car's
// server column (identity values, connection info, owner-only calls), the shared objects (room code, day/night,
// test dummies) and the join rules with their journal lines. Every wait has a deadline.
#include "DedicatedServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "EngineHarness.h"
#include "RunUntil.h"
#include "ServiceRoutes.h"
#include "ServicesServer.h"
#include "multiplayer/car/DummyCreator.h"
#include "multiplayer/car/NetCarMessages.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "multiplayer/car/NetDayNightManagerHD.h"
#include "multiplayer/match/ClientConnectionData.h"
#include "multiplayer/match/NetServerInfo.h"
#include "multiplayer/match/OnlineServerContext.h"
#include "multiplayer/match/OnlineTemplates.h"
#include "platform/net_payload.h"

namespace {
// One arrival of a recorded client call. The payload is an owned copy of the handler's view, so a
// test can decode it long after the handler returned.
struct Received {
    NetObjectId object;
    std::uint32_t call;
    Bytes payload;
};

// A client whose cars log three of their client calls into received, in arrival order. Nothing
// moves here by itself: the layer advances when the rig's Pump polls it. The handlers capture
// this, so the object must stay at one address, which is why the rig holds its clients by
// unique_ptr.
class TestClient {
public:
    explicit TestClient(Logger& log) : layer(log)
    {
        OnlineTemplates::RegisterClient(layer);
        layer.RegisterTemplate(NetCarServerRole::kTypeName, [this](NetObject& car) {
            // Each car this client sees gets the recording handlers, its own as well as other
            // players'. The car's id is stored with the call, since several cars write into the
            // same list.
            for (const std::uint32_t call : {NetCarCall::SetSyncVars_ClientRpc, NetCarCall::Send_Connection_Info_ClientRpc,
                                             NetCarCall::UpdateVehicle_ClientRpc_Full})
                car.OnRpc(call, [this, &car, call](NetClientId, ByteView payload) {
                    received.push_back({car.id(), call, Bytes(payload.begin(), payload.end())});
                });
        });
    }
    // A true result means only that the client started. Approval or refusal arrives in later
    // polls, so a client that will be refused also gets true here.
    bool Connect(std::uint16_t port, const std::string& playerId)
    {
        return layer.StartClient("127.0.0.1", port, ClientConnectionData{playerId}.ToPayload());
    }
    // Null until a car with that owner has spawned on this client, so tests wait on Connected
    // before they dereference the result.
    NetObject* CarOf(NetClientId owner)
    {
        for (NetObject* object : layer.Objects())
            if (object->typeName() == NetCarServerRole::kTypeName && object->OwnerClientId() == owner) return object;
        return nullptr;
    }
    NetObject* OwnCar() { return CarOf(layer.LocalClientId()); }
    // Returns the first object of the type, or null before it has spawned. That is enough for the
    // objects that exist once per server.
    NetObject* Shared(const std::string& type)
    {
        for (NetObject* object : layer.Objects())
            if (object->typeName() == type) return object;
        return nullptr;
    }
    // Totals the call over all cars and since the client was made; nothing resets it, so tests
    // compare against running totals such as 1 and then 2.
    std::size_t Count(std::uint32_t call) const
    {
        std::size_t count = 0;
        for (const Received& r : received) count += r.call == call;
        return count;
    }

    NetObjects layer;
    std::vector<Received> received;
};

// Runs the server and its clients on the test's own thread. They make progress inside Pump, so a
// test sends calls, pumps until a condition holds, and then checks both ends.
class ServerRig {
public:
    explicit ServerRig(ServerOptions options = {})
    {
        // Port 0 lets the system choose a free port, which Join reads back from the server. Any
        // port or data directory in the options passed in is overwritten here.
        options.port = 0;
        options.dataDir = harness.dataDir() + "/server";
        server = std::make_unique<DedicatedServer>(harness.engine(), options);
        const std::string error = server->Start();
        EXPECT_EQ(error, "");
    }
    // The returned reference stays valid when more clients join, because the vector may move its
    // pointers but not the clients they own.
    TestClient& Join(const std::string& playerId)
    {
        clients.push_back(std::make_unique<TestClient>(clientLog));
        EXPECT_TRUE(clients.back()->Connect(server->port(), playerId));
        return *clients.back();
    }
    // One round drains the main thread's queue, ticks the server, polls each client and only then
    // tests the condition, so done sees the state after a full round. The result is false if the
    // deadline passes first.
    bool Pump(const std::function<bool()>& done, double seconds = 5)
    {
        return RunUntil([&] {
            harness->mainThread().Drain();
            server->Tick();
            for (auto& client : clients) client->layer.Poll();
            return done();
        }, seconds);
    }
    // The condition is never true, so this pumps for the full 0.2 seconds. Tests call it before
    // asserting that something did not arrive, giving an unwanted message time to show up.
    void Settle() { Pump([] { return false; }, 0.2); }
    // Reads the whole journal afresh on each call; a file that cannot be opened gives an empty
    // string.
    std::string Journal() const
    {
        std::ifstream in(server->journalPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are destroyed in reverse order: clients, then the server, then the log the clients
    // write to, and last the harness whose engine the server uses. Keep that order when adding
    // members.
    EngineHarness harness;
    Logger clientLog;
    std::unique_ptr<DedicatedServer> server;
    std::vector<std::unique_ptr<TestClient>> clients;
};

// The count must match exactly and includes the client's own car: with two players, each side
// waits for 2.
bool Connected(TestClient& client, std::size_t cars)
{
    std::size_t seen = 0;
    for (NetObject* object : client.layer.Objects()) seen += object->typeName() == NetCarServerRole::kTypeName;
    return client.layer.IsConnectedClient() && seen == cars;
}
}  // namespace

TEST(DedicatedServer, AnswersConnectionInfoToTheAskerAndIdentityOnlyOnceTheOwnerSetIt)
{
    ServerRig rig;
    TestClient& owner = rig.Join("owner");
    TestClient& other = rig.Join("other");
    ASSERT_TRUE(rig.Pump([&] { return Connected(owner, 2) && Connected(other, 2); }));

    ASSERT_TRUE(owner.OwnCar()->SendServerRpc(NetCarCall::Get_Connection_Info_ServerRpc, {}));
    NetObject* ownersCarAtOther = other.CarOf(owner.layer.LocalClientId());
    // The asker does not own this car, yet the send succeeds: reading identity values is open to
    // everyone, while setting them is kept for the owner.
    ASSERT_TRUE(ownersCarAtOther->SendServerRpc(NetCarCall::GetSyncVars_ServerRpc, {}));
    ASSERT_TRUE(rig.Pump([&] { return owner.Count(NetCarCall::Send_Connection_Info_ClientRpc) == 1; }));
    // The two counts of zero below mean something only after time in which a stray answer could
    // have arrived.
    rig.Settle();
    const auto info = NetCarMessages::DecodeConnectionInfo(owner.received.back().payload);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->serverID, "testServerID");
    EXPECT_EQ(info->allocationID, "testAllocationID");
    EXPECT_EQ(info->numPlayers, 99);
    EXPECT_EQ(other.Count(NetCarCall::Send_Connection_Info_ClientRpc), 0u) << "to the asker alone";
    EXPECT_EQ(other.Count(NetCarCall::SetSyncVars_ClientRpc), 0u) << "no nickname yet: no answer";

    const NetCarSyncVars identity{"Owl042", {1, 0, 0, 1}, CarID::car_005, R"({"wheelID":"w2"})"};
    ASSERT_TRUE(owner.OwnCar()->SendServerRpc(NetCarCall::SetSyncVars_ServerRpc, NetCarMessages::Encode(identity)));
    // The owner's call is passed on to the other client unasked, which brings its count to 1. The
    // request that follows raises it to 2, so broadcast and answer can be told apart.
    ASSERT_TRUE(rig.Pump([&] { return other.Count(NetCarCall::SetSyncVars_ClientRpc) == 1; }));
    ASSERT_TRUE(ownersCarAtOther->SendServerRpc(NetCarCall::GetSyncVars_ServerRpc, {}));
    ASSERT_TRUE(rig.Pump([&] { return other.Count(NetCarCall::SetSyncVars_ClientRpc) == 2; }));
    rig.Settle();
    EXPECT_EQ(owner.Count(NetCarCall::SetSyncVars_ClientRpc), 1u) << "the broadcast, not the other's answer";
    // The last entry is the answer to the explicit request, so these checks cover what the server
    // stored and not just what it passed on.
    const auto values = NetCarMessages::DecodeSyncVars(other.received.back().payload);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->nickName, "Owl042");
    EXPECT_EQ(values->playerColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(values->carID, CarID::car_005);
    EXPECT_EQ(values->customSet, identity.customSet);
}

TEST(DedicatedServer, AnOwnerOnlyCallForAnothersCarIsRefusedOnBothSidesAndChangesNothing)
{
    ServerRig rig;
    TestClient& victim = rig.Join("victim");
    TestClient& forger = rig.Join("forger");
    ASSERT_TRUE(rig.Pump([&] { return Connected(victim, 2) && Connected(forger, 2); }));
    const NetCarSyncVars forged{"Hacked", {0, 1, 0, 1}, CarID::car_001, std::nullopt};
    NetObject* victimsCar = forger.CarOf(victim.layer.LocalClientId());
    // First half: the client's own layer refuses, returns false and logs the reason, so nothing
    // has been sent yet.
    EXPECT_FALSE(victimsCar->SendServerRpc(NetCarCall::SetSyncVars_ServerRpc, NetCarMessages::Encode(forged)));
    EXPECT_TRUE(rig.clientLog.Contains("Only the owner can invoke a ServerRpc that requires ownership!"));

    // A client that skips the rule on its own end: the server refuses the call.
    forger.layer.RegisterRpc(NetCarCall::SetSyncVars_ServerRpc, false);
    // With the ownership rule lifted locally the same call now returns true, which says only that
    // it went out. The refusal has to come from the server.
    EXPECT_TRUE(victimsCar->SendServerRpc(NetCarCall::SetSyncVars_ServerRpc, NetCarMessages::Encode(forged)));
    // Waiting for the server's counter proves that the forged call arrived. Without it the checks
    // below could pass simply because nothing had reached the server.
    ASSERT_TRUE(rig.Pump([&] { return rig.server->layer().BadInputCount(NetBadInput::NotOwner) == 1; }));
    rig.Settle();
    EXPECT_TRUE(rig.harness->log().Contains("Only the owner can invoke a ServerRpc that requires ownership!"));
    EXPECT_EQ(victim.Count(NetCarCall::SetSyncVars_ClientRpc), 0u);
    // Looks at the server's own copy of the victim's car: the nickname is still unset, and the
    // call was not counted as relayed either.
    const auto* role = rig.server->layer().PlayerObject(victim.layer.LocalClientId())->Behaviour<NetCarServerRole>();
    EXPECT_FALSE(role->identity().nickName.has_value());
    EXPECT_EQ(rig.server->context().relayedById.count(NetCarCall::SetSyncVars_ServerRpc), 0u);
}

TEST(DedicatedServer, RelaysTheOwnersStateToEveryClientAndDropsMalformedOnes)
{
    ServerRig rig;
    TestClient& owner = rig.Join("owner");
    TestClient& other = rig.Join("other");
    ASSERT_TRUE(rig.Pump([&] { return Connected(owner, 2) && Connected(other, 2); }));
    const Bytes state = NetCarMessages::Encode(NetCarState{TickResult{}, true, {1, 2, 3}, {0, 90, 0}});
    ASSERT_TRUE(owner.OwnCar()->SendServerRpc(NetCarCall::UpdateVehicle_ServerRpc_Full, state));
    // The same state with its last byte cut off. It is sent right after the good one, so the
    // server has to drop it without disturbing the first.
    ASSERT_TRUE(owner.OwnCar()->SendServerRpc(NetCarCall::UpdateVehicle_ServerRpc_Full, Bytes(state.begin(), state.end() - 1)));
    ASSERT_TRUE(rig.Pump([&] { return other.Count(NetCarCall::UpdateVehicle_ClientRpc_Full) == 1; }));
    rig.Settle();
    // Compares the raw bytes: the relay passes the owner's payload on unchanged.
    EXPECT_EQ(other.received.back().payload, state);
    EXPECT_EQ(other.Count(NetCarCall::UpdateVehicle_ClientRpc_Full), 1u) << "the truncated one is dropped";
    EXPECT_EQ(rig.server->context().dropped, 1u);
    EXPECT_TRUE(rig.harness->log().Contains("dropped a malformed UpdateVehicle_ServerRpc"));
    rig.server->Stop();
    // The journal is read after Stop. The total under by_id is 1 although two calls were sent,
    // because the dropped one does not count as relayed.
    EXPECT_NE(rig.Journal().find(R"({"kind":"relayed","by_id":{"2350588317":1},"by_client":{")"), std::string::npos)
        << rig.Journal();
}

TEST(DedicatedServer, SharedObjectsGiveTheCodeTheDayNightStateAndIgnoreDummyCallsInARelease)
{
    ServerRig rig;
    TestClient& early = rig.Join("early");
    ASSERT_TRUE(rig.Pump([&] { return Connected(early, 1) && early.Shared(NetDayNightManagerHD::kTypeName); }));
    NetServerInfo* info = early.Shared(NetServerInfo::kTypeName)->Behaviour<NetServerInfo>();
    ASSERT_TRUE(rig.Pump([&] { return !info->serverCode.empty(); })) << "asked at spawn";
    EXPECT_EQ(info->serverCode, rig.server->serverCode());

    // The server's clock enters Night; a client joining later starts its cycle there.
    DayNightManagerHD::ResetState(DayNightManagerHD::DayNightState::Night);
    // Gives the server time to take in the change to Night before the static clock is overwritten
    // below.
    rig.Settle();
    // This process's clock as a fresh client's would be, unannounced, so the server's copy keeps Night.
    DayNightManagerHD::state = DayNightManagerHD::DayNightState::Day;
    // A nonzero time, so the 0 expected after the late join can only come from the join restarting
    // the cycle.
    DayNightManagerHD::currentTime = 30.0f;
    // The early player leaves so that the late one's car is the only car when the objects are
    // counted at the end.
    early.layer.Shutdown();
    TestClient& late = rig.Join("late");
    ASSERT_TRUE(rig.Pump([&] { return late.Shared(NetDayNightManagerHD::kTypeName) != nullptr; }));
    EXPECT_EQ(DayNightManagerHD::GetState(), DayNightManagerHD::DayNightState::Night);
    EXPECT_EQ(DayNightManagerHD::currentTime, 0.0f);

    // Compared as a difference, so earlier drops in this test would not matter.
    const std::uint64_t droppedBefore = rig.server->context().dropped;
    late.Shared(DummyCreator::kTypeName)->Behaviour<DummyCreator>()->DestroyDummy();
    ASSERT_TRUE(rig.Pump([&] { return rig.server->context().dropped == droppedBefore + 1; }));
    EXPECT_EQ(rig.server->layer().Objects().size(), 5u) << "four shared objects and one car: nothing destroyed";
    EXPECT_TRUE(rig.harness->log().Contains("DestroyDummyServerRpc (developer builds only)"));
}

TEST(DedicatedServer, JoinRulesRefuseWithAReasonAndJournalEveryConnection)
{
    // A lifecycle stand-in that assigned "p-ok" alone.
    ServiceRoutes routes;
    routes.AddFolder("GET", "/sdk/s1/assigned/", [](const ServiceRequest& request) {
        ServiceResponse response;
        // The player id is the last part of the path: /sdk/s1/assigned/p-ok gets 200,
        // /sdk/s1/assigned/p-other gets 404.
        response.status = request.path.ends_with("/p-ok") ? 200 : 404;
        response.body = "{}";
        return response;
    });
    routes.Add("POST", "/sdk/s1/ready", [](const ServiceRequest&) { return ServiceResponse{}; });
    ServicesServer lifecycle(std::move(routes));
    ASSERT_EQ(lifecycle.Start(0), "");
    ServerRig rig({.lifecycleUrl = "http://127.0.0.1:" + std::to_string(lifecycle.port()) + "/sdk/s1", .maxPlayers = 1});

    TestClient& stranger = rig.Join("p-other");
    rig.clients.push_back(std::make_unique<TestClient>(rig.clientLog));
    TestClient& garbage = *rig.clients.back();
    // Started without Join, because Join would build a well-formed payload from a player id.
    ASSERT_TRUE(garbage.layer.StartClient("127.0.0.1", rig.server->port(), Bytes{'[', '1', ']'}));
    ASSERT_TRUE(rig.Pump([&] { return !stranger.layer.IsListening() && !garbage.layer.IsListening(); }));
    EXPECT_EQ(stranger.layer.DisconnectReason(), "not assigned");
    EXPECT_EQ(garbage.layer.DisconnectReason(), "bad payload");
    // The two refused clients took no seat: with maxPlayers at 1 this player still gets in.
    TestClient& assigned = rig.Join("p-ok");
    ASSERT_TRUE(rig.Pump([&] { return Connected(assigned, 1); }));
    // The same id passes the assignment rule again, so the taken seat is what remains to refuse
    // it.
    TestClient& extra = rig.Join("p-ok");
    ASSERT_TRUE(rig.Pump([&] { return !extra.layer.IsListening(); }));
    EXPECT_EQ(extra.layer.DisconnectReason(), "server full");
    EXPECT_TRUE(rig.clientLog.Contains("Connection not approved. Reason: not assigned"));
    assigned.layer.Shutdown();
    // Waits until the server has noticed the departure, so that the leave line is written before
    // Stop ends the journal.
    ASSERT_TRUE(rig.Pump([&] { return rig.server->players() == 0; }));
    rig.server->Stop();

    const std::string journal = rig.Journal();
    // The approved player is client 3 because the two refused connections before it used up ids 1
    // and 2.
    for (const char* line : {R"("reason":"not assigned")", R"("reason":"bad payload")", R"("reason":"server full")",
                             R"({"kind":"approved","client":3,"playerId":"p-ok"})", R"({"kind":"leave","client":3})",
                             R"({"kind":"shutdown"})", R"({"kind":"start")"})
        EXPECT_NE(journal.find(line), std::string::npos) << line << "\n" << journal;
}
