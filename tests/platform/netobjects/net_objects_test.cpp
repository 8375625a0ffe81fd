// The networked-object layer over loopback UDP: approval, spawns with a player object per connection, remote
// calls with the owner-only rule, shared variables, and what the server does with a misbehaving peer. Every wait
// has a deadline.
#include "platform/netobjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/net_payload.h"

namespace {
// SetUp registers the first id with the owner rule on and the other two with it off.
constexpr std::uint32_t kOwnerCall = 1001;
constexpr std::uint32_t kAnyCall = 1002;
constexpr std::uint32_t kAnswer = 1003;

// One server and any number of client layers in a single process, driven from the test through
// PumpUntil. The handlers capture this, so a Rig must stay where it was built. The loggers are
// declared first and so outlive the layers that receive them.
struct Rig {
    Logger serverLog, clientLog;
    NetObjects server{serverLog};
    // Held by pointer so that the references AddClient returns stay valid when the vector grows.
    std::vector<std::unique_ptr<NetObjects>> clients;
    std::vector<std::pair<NetClientId, std::uint32_t>> serverCalls;   // sender, call id
    std::vector<std::pair<NetClientId, std::string>> answers;         // client layer index, payload text

    explicit Rig(NetServerConfig config = {})
    {
        // Port 0 lets the system pick a free one, which AddClient reads back with server.port().
        config.port = 0;
        config.playerTemplate = "Car";
        SetUp(server, true);
        // An empty string means success. The check is an EXPECT because ASSERT macros return from
        // the function, which a constructor does not allow.
        const std::string error = server.StartServer(config);
        EXPECT_EQ(error, "");
    }

    // Both ends register the same call ids and the same template name, but the template callback
    // attaches different handlers: the server records calls, a client records answers. It must run
    // before the layer starts, so that a spawn finds its template.
    void SetUp(NetObjects& layer, bool isServer)
    {
        layer.RegisterRpc(kOwnerCall, true);
        layer.RegisterRpc(kAnyCall, false);
        layer.RegisterRpc(kAnswer, false);
        layer.RegisterTemplate("Car", [this, &layer, isServer](NetObject& car) {
            car.DeclareVariable(0);
            if (!isServer) {
                car.OnRpc(kAnswer, [this, &layer](NetClientId, ByteView payload) {
                    // Stores the receiving layer's own client id, which lets a test see who got an
                    // answer.
                    answers.emplace_back(layer.LocalClientId(), std::string(AsText(payload)));
                });
                return;
            }
            for (const std::uint32_t id : {kOwnerCall, kAnyCall}) {
                car.OnRpc(id, [this, &car, id](NetClientId sender, ByteView) {
                    serverCalls.emplace_back(sender, id);
                    // Passing sender as the target limits the answer to the asker. kOwnerCall gets
                    // no answer, so its only trace is in serverCalls.
                    if (id == kAnyCall) car.SendClientRpc(kAnswer, AsByteView("to " + std::to_string(sender)), sender);
                });
            }
        });
    }

    // Starts a client but does not wait for it: connecting needs both ends to be polled, so follow
    // it with PumpUntil. With ownerRuleOnClient false, this end forgets the owner rule while the
    // server keeps it.
    NetObjects& AddClient(std::string payload = "hello", bool ownerRuleOnClient = true)
    {
        clients.push_back(std::make_unique<NetObjects>(clientLog));
        NetObjects& client = *clients.back();
        SetUp(client, false);
        // Must follow SetUp, whose registration of the same id it replaces.
        if (!ownerRuleOnClient) client.RegisterRpc(kOwnerCall, false);
        EXPECT_TRUE(client.StartClient("127.0.0.1", server.port(), Bytes(payload.begin(), payload.end())));
        return client;
    }

    // Polls the server and then the clients, tests done, and sleeps a millisecond between rounds.
    // It returns false when the time runs out, so callers that need the condition assert on the
    // result.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            server.Poll();
            for (auto& client : clients) client->Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Finds an object by owner in one layer's own view; null can also mean that the spawn has not
    // arrived there yet.
    NetObject* CarOf(NetObjects& layer, NetClientId owner)
    {
        for (NetObject* object : layer.Objects())
            if (object->OwnerClientId() == owner) return object;
        return nullptr;
    }
};
}  // namespace

TEST(NetObjects, ApprovalSpawnsAPlayerObjectPerConnectionOrRefusesWithAReason)
{
    // The refused client must not use up one of the two places: b still gets in after it, and the
    // next client is turned away.
    Rig rig({.maxPlayers = 2});
    rig.server.SetApprover([](NetClientId, ByteView payload, NetObjects::Answer answer) {
        answer(AsText(payload) == "hello" ? NetApproval{true, ""} : NetApproval{false, "bad payload"});
    });
    std::vector<NetClientId> connected;
    rig.server.OnClientConnected.Add(EventKey::Explicit(&connected), [&](NetClientId id) { connected.push_back(id); });
    NetObjects& a = rig.AddClient();
    NetObjects& refused = rig.AddClient("nonsense");
    ASSERT_TRUE(rig.PumpUntil([&] { return a.IsConnectedClient() && !refused.IsListening(); }));
    EXPECT_EQ(refused.DisconnectReason(), "bad payload");
    EXPECT_TRUE(rig.clientLog.Contains("Connection not approved. Reason: bad payload"));
    NetObjects& b = rig.AddClient();
    // Being connected does not yet mean that both cars have arrived, so the wait also covers the
    // object counts.
    ASSERT_TRUE(rig.PumpUntil([&] { return b.IsConnectedClient() && a.Objects().size() == 2 && b.Objects().size() == 2; }));
    // The refused client is absent: the event reports approved connections.
    EXPECT_EQ(connected, (std::vector<NetClientId>{a.LocalClientId(), b.LocalClientId()}));
    NetObject* own = rig.CarOf(a, a.LocalClientId());
    NetObject* other = rig.CarOf(a, b.LocalClientId());
    ASSERT_TRUE(own && other);
    EXPECT_TRUE(own->IsOwner());
    EXPECT_FALSE(other->IsOwner());
    EXPECT_TRUE(own->IsClient());
    EXPECT_TRUE(rig.server.PlayerObject(a.LocalClientId())->IsServer());

    // This client sends the accepted payload, so capacity is the one reason left to refuse it.
    NetObjects& full = rig.AddClient();
    ASSERT_TRUE(rig.PumpUntil([&] { return !full.IsListening(); }));
    EXPECT_EQ(full.DisconnectReason(), "server full");
    EXPECT_EQ(rig.server.BadInputCount(NetBadInput::PastCapacity), 1u);

    // Read before Shutdown, because the id is needed after b has left.
    const NetClientId leaver = b.LocalClientId();
    b.Shutdown();
    ASSERT_TRUE(rig.PumpUntil([&] { return a.Objects().size() == 1; })) << "the leaver's car goes";
    EXPECT_EQ(rig.server.ConnectedClients(), (std::vector<NetClientId>{a.LocalClientId()}));
    EXPECT_EQ(rig.server.PlayerObject(leaver), nullptr);
}

// The rule is tested at both ends. a is stopped by its own layer before sending, while forger,
// registered without the rule, does send and is stopped by the server. That is why the server
// counts one NotOwner and not two.
TEST(NetObjects, OwnerOnlyCallsAreRefusedOnBothEndsAndAnswersGoToTheAsker)
{
    Rig rig;
    NetObjects& a = rig.AddClient();
    NetObjects& forger = rig.AddClient("hello", false);   // skips the rule on its own end
    ASSERT_TRUE(rig.PumpUntil([&] { return a.Objects().size() == 2 && forger.Objects().size() == 2; }));
    NetObject* aOwn = rig.CarOf(a, a.LocalClientId());
    NetObject* aOther = rig.CarOf(a, forger.LocalClientId());
    EXPECT_TRUE(aOwn->SendServerRpc(kOwnerCall, {}));
    EXPECT_FALSE(aOther->SendServerRpc(kOwnerCall, {})) << "not sent";
    EXPECT_TRUE(rig.clientLog.Contains(NetObjects::kOwnerOnlyLine));
    EXPECT_TRUE(rig.CarOf(forger, a.LocalClientId())->SendServerRpc(kOwnerCall, {}));
    EXPECT_TRUE(aOther->SendServerRpc(kAnyCall, {}));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.answers.size() == 1; }));
    // The condition cannot become true, so this pumps for a further 0.1 seconds. A wrongly
    // accepted call or a second answer would arrive in that time and break the exact comparisons
    // below.
    rig.PumpUntil([] { return false; }, 0.1);
    using Call = std::pair<NetClientId, std::uint32_t>;
    EXPECT_EQ(rig.serverCalls, (std::vector<Call>{{a.LocalClientId(), kOwnerCall}, {a.LocalClientId(), kAnyCall}}));
    EXPECT_TRUE(rig.serverLog.Contains(NetObjects::kOwnerOnlyLine));
    EXPECT_EQ(rig.server.BadInputCount(NetBadInput::NotOwner), 1u);
    ASSERT_EQ(rig.answers.size(), 1u) << "to the asker alone";
    EXPECT_EQ(rig.answers[0], (std::pair<NetClientId, std::string>{a.LocalClientId(), "to " + std::to_string(a.LocalClientId())}));
    EXPECT_LT(a.CurrentRtt(kNetServerClientId), 1000u);
}

TEST(NetObjects, SharedVariablesAreWrittenByTheServerAndAJoinerGetsTheCurrentValue)
{
    Rig rig;
    rig.server.RegisterTemplate("Clock", [](NetObject& clock) { clock.DeclareVariable(0); });
    NetObject* serverClock = rig.server.Spawn("Clock", kNetServerClientId, false);
    ASSERT_NE(serverClock, nullptr);
    EXPECT_TRUE(serverClock->SetVariable(0, 4));

    std::vector<std::pair<int, int>> changes;
    NetObjects& late = rig.AddClient();
    // Registering after AddClient is in time, because nothing has been polled since and the spawn
    // cannot have arrived.
    late.RegisterTemplate("Clock", [&](NetObject& clock) {
        clock.DeclareVariable(0);
        clock.OnVariableChanged(0, [&](std::int32_t previous, std::int32_t current) { changes.emplace_back(previous, current); });
    });
    NetObject* clientClock = nullptr;
    ASSERT_TRUE(rig.PumpUntil([&] { return (clientClock = late.Find(serverClock->id())) != nullptr; }));
    EXPECT_EQ(clientClock->Variable(0), 4) << "arrives with the spawn";
    EXPECT_FALSE(clientClock->SetVariable(0, 1)) << "clients cannot write";
    serverClock->SetVariable(0, 5);
    ASSERT_TRUE(rig.PumpUntil([&] { return !changes.empty(); }));
    // One entry shows two things: the initial 4 raised no change, and the refused write of 1 left
    // the old value alone.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{4, 5}}));
}

TEST(NetObjects, AMisbehavingPeerIsDroppedAndCountedNeverServed)
{
    // The limits are set low so that a short burst counts as a flood.
    Rig rig({.callsPerSecond = 100, .floodSeconds = 1});
    NetObjects& good = rig.AddClient();
    NetObjects& noisy = rig.AddClient();
    ASSERT_TRUE(rig.PumpUntil([&] { return good.Objects().size() == 2 && noisy.Objects().size() == 2; }));
    NetObject* own = rig.CarOf(noisy, noisy.LocalClientId());
    const Bytes big(2000, 7);
    // The call id is valid, so the payload size alone gets it rejected; the next call has a small
    // payload but an id nobody registered.
    own->SendServerRpc(kAnyCall, big);
    own->SendServerRpc(777777, {});
    ASSERT_TRUE(rig.PumpUntil([&] {
        return rig.server.BadInputCount(NetBadInput::OversizedPacket) == 1 && rig.server.BadInputCount(NetBadInput::UnknownCall) == 1;
    }));
    // Three times the allowance for one second, sent without polling in between.
    for (int i = 0; i < 300; ++i) own->SendServerRpc(kAnyCall, {});
    ASSERT_TRUE(rig.PumpUntil([&] { return !noisy.IsListening(); }));
    EXPECT_EQ(noisy.DisconnectReason(), "flood");
    EXPECT_GT(rig.server.BadInputCount(NetBadInput::Flood), 0u);
    EXPECT_TRUE(rig.serverLog.Contains("flood"));
    EXPECT_TRUE(good.IsConnectedClient()) << "the others stay";
    // Calls beyond the allowance must not reach the handler, even those sent before the connection
    // was dropped.
    EXPECT_LE(rig.serverCalls.size(), 101u);
}

TEST(NetObjects, ShuttingTheServerDownTellsEveryClientWhy)
{
    Rig rig;
    NetObjects& a = rig.AddClient();
    ASSERT_TRUE(rig.PumpUntil([&] { return a.IsConnectedClient(); }));
    rig.server.Shutdown("server shutting down");
    EXPECT_FALSE(rig.server.IsListening());
    // The client learns the reason by polling. PumpUntil keeps polling the stopped server too, so
    // Poll has to accept that.
    ASSERT_TRUE(rig.PumpUntil([&] { return !a.IsListening(); }));
    EXPECT_EQ(a.DisconnectReason(), "server shutting down");
    EXPECT_TRUE(a.Objects().empty());
}
