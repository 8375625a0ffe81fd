// torvane_server as its own process on 127.0.0.1 beside synthetic driving players: a hostile peer's garbage,
// truncated, oversized, forged, unknown and flooding packets and a crowd of connections are dropped with a log
// line each, and the match goes on; a lone server reports no players and ends cleanly on SIGTERM. The soak runs
// 20 players for two minutes. Ports come from 0, the server is stopped by its pid, every wait has a deadline.
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "ServerProcess.h"
#include "SyntheticDriver.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/support/temp_folder.h"

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSoakUnderAddressSanitizer = true;
#else
constexpr bool kSoakUnderAddressSanitizer = false;
#endif

using Clock = std::chrono::steady_clock;

class Match {
public:
    explicit Match(std::size_t players, std::vector<std::string> serverOptions = {})
        : server(TORVANE_SERVER_BINARY, folder.path(), std::move(serverOptions))
    {
        log.SetHandler(nullptr);
        for (std::size_t i = 0; i < players; ++i) {
            drivers.push_back(std::make_unique<SyntheticDriver>(log, "driver-" + std::to_string(i)));
            EXPECT_TRUE(drivers.back()->Connect(server.port()));
        }
    }
    double Now() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
    // Drives every player (and `also`) until `done` holds or the seconds are over.
    bool Drive(double seconds, const std::function<bool()>& done = [] { return false; },
               const std::function<void()>& also = [] {})
    {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline) {
            for (auto& driver : drivers) driver->Step(Now());
            also();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool AllSee(std::size_t others) const
    {
        for (const auto& driver : drivers)
            if (driver->OthersStreaming() < others) return false;
        return true;
    }
    JsonValue Health() const
    {
        httplib::Client client("127.0.0.1", server.health());
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        const auto reply = client.Get("/healthz");
        if (!reply || reply->status != 200) return JsonValue();
        return JsonValue::Parse(reply->body).value.value_or(JsonValue());
    }
    std::string ServerLog() const
    {
        std::ifstream in(folder.path() + "/server.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
    ServerProcess server;
    Logger log;
    std::vector<std::unique_ptr<SyntheticDriver>> drivers;
    Clock::time_point start = Clock::now();
};

// A raw ENet peer that speaks the layer's framing by hand.
class RawPeer {
public:
    RawPeer(std::uint16_t port, std::size_t connections) : host(enet_host_create(nullptr, connections, 2, 0, 0))
    {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        for (std::size_t i = 0; i < connections; ++i) peers.push_back(enet_host_connect(host, &address, 2, 0));
    }
    ~RawPeer() { enet_host_destroy(host); }
    void Service()
    {
        ENetEvent event;
        for (int i = 0; i < 10000 && enet_host_service(host, &event, 0) > 0; ++i) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                ++connected;
                Send(event.peer, Hello());
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
    }
    static Bytes Hello()
    {
        const std::string payload = R"({"playerId":"hostile"})";
        Bytes bytes{1};
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return bytes;
    }
    // A server call: kind 2, object id, call id, payload.
    static Bytes Call(std::uint32_t object, std::uint32_t call, std::size_t payloadBytes = 0)
    {
        Bytes bytes{2};
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(object >> (8 * i)));
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(call >> (8 * i)));
        bytes.resize(bytes.size() + payloadBytes, 0x41);
        return bytes;
    }
    void Send(ENetPeer* peer, const Bytes& bytes)
    {
        enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    void SendFirst(const Bytes& bytes) { Send(peers.front(), bytes); }

    ENetHost* host;
    std::vector<ENetPeer*> peers;
    int connected = 0;
};
}  // namespace

TEST(ServerUnderAttack, HostileInputIsDroppedWithALogLineAndTheMatchGoesOn)
{
    Match match(5);
    ASSERT_TRUE(match.server.Alive());
    ASSERT_TRUE(match.Drive(10, [&] { return match.AllSee(4); })) << "five players streaming to each other";

    RawPeer hostile(match.server.port(), 1);
    ASSERT_TRUE(match.Drive(5, [&] { return hostile.connected == 1; }, [&] { hostile.Service(); }));
    match.Drive(0.3, [] { return false; }, [&] { hostile.Service(); });
    hostile.SendFirst({0x63, 0xFF, 0x00, 0x12});                              // garbage
    hostile.SendFirst({2, 1, 0});                                             // truncated call
    hostile.SendFirst(Bytes(64 * 1024, 0x5A));                                // 64 KiB
    hostile.SendFirst(RawPeer::Call(1, 123456789));                           // unknown call id
    hostile.SendFirst(RawPeer::Call(987654, NetCarCall::GetSyncVars_ServerRpc));   // unknown object
    // Forged owner calls: every car's identity, as whichever client owns it.
    for (std::uint32_t object = 1; object < 16; ++object)
        hostile.SendFirst(RawPeer::Call(object, NetCarCall::SetSyncVars_ServerRpc, 26));
    for (int i = 0; i < 10000; ++i) hostile.SendFirst(RawPeer::Call(1, NetCarCall::GetSyncVars_ServerRpc));
    RawPeer crowd(match.server.port(), 200);
    match.Drive(3, [] { return false; }, [&] {
        hostile.Service();
        crowd.Service();
    });

    ASSERT_TRUE(match.server.Alive()) << "no crash";
    for (auto& driver : match.drivers) driver->ForgetOthers();
    EXPECT_TRUE(match.Drive(5, [&] { return match.AllSee(4); })) << "the players still stream";
    const JsonValue health = match.Health();
    ASSERT_NE(health.Find("players"), nullptr) << "/healthz answers";
    EXPECT_LE(health.Find("players")->AsInt(), 20);
    EXPECT_EQ(health.Find("state")->AsString(), "ready");

    const std::string log = match.ServerLog();
    for (const char* line : {"dropped a malformed packet", "dropped a packet over the size limit",
                             "dropped a call of an unknown id", "dropped a call on an unknown object",
                             "Only the owner can invoke a ServerRpc that requires ownership!", "(flood)",
                             "refused a connection past capacity"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(match.server.Stop(), 0);
}

TEST(ServerUnderAttack, ALoneServerHasNoPlayersAndTellsItsPeersWhenItStops)
{
    Match match(0);
    const JsonValue health = match.Health();
    ASSERT_NE(health.Find("players"), nullptr);
    EXPECT_EQ(health.Find("players")->AsInt(), 0);
    EXPECT_EQ(health.Find("code")->AsString().size(), 6u);
    match.drivers.push_back(std::make_unique<SyntheticDriver>(match.log, "last"));
    ASSERT_TRUE(match.drivers.back()->Connect(match.server.port()));
    ASSERT_TRUE(match.Drive(5, [&] { return match.drivers.back()->OwnCar() != nullptr; }));
    ::kill(match.server.pid(), SIGTERM);
    ASSERT_TRUE(match.Drive(5, [&] { return !match.drivers.back()->layer.IsListening(); }));
    EXPECT_EQ(match.drivers.back()->layer.DisconnectReason(), "server shutting down");
    EXPECT_EQ(match.server.AwaitExit(), 0);
}

// Two minutes: run by ./test.sh through the "soak" test (it is disabled among the program's own tests).
TEST(ServerUnderAttack, DISABLED_SoakOfTwentyPlayers)
{
    Match match(20, {"--max-players", "21"});   // room for the hostile peer beside the 20
    ASSERT_TRUE(match.Drive(15, [&] { return match.AllSee(19); })) << "every player sees the 19 others";
    RawPeer hostile(match.server.port(), 1);
    match.Drive(60, [] { return false; }, [&] {
        hostile.Service();
        if (hostile.connected > 0) hostile.SendFirst({0x63, 0x01});
    });
    const long afterAMinute = match.server.RssKiB();
    match.Drive(60, [] { return false; }, [&] { hostile.Service(); });
    ASSERT_TRUE(match.server.Alive());
    for (auto& driver : match.drivers) driver->ForgetOthers();
    EXPECT_TRUE(match.Drive(5, [&] { return match.AllSee(19); }));
    EXPECT_NE(match.Health().Find("tick_ms_p99"), nullptr);
    // The address sanitizer keeps freed memory in quarantine, so a server built with it grows by design.
    if (!kSoakUnderAddressSanitizer) {
        EXPECT_LT(match.server.RssKiB() - afterAMinute, 10 * 1024) << "memory grows under 10 MiB after the first minute";
    }
    EXPECT_NE(match.ServerLog().find("dropped a malformed packet"), std::string::npos);
    EXPECT_EQ(match.server.Stop(), 0);
}
