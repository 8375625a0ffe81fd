/*
 * Runs a multiplayer server: it approves or refuses clients, advances the session tick by tick,
 * and reports through a journal, an optional health endpoint and a lifecycle service. The
 * constructor wires the network callbacks, Start opens the journal and the listener, and Tick then
 * polls the network and does the timed work. Approval stores a player id under the client id,
 * which the connect callback journals and the disconnect callback erases. Stop takes effect once,
 * and after it Tick does nothing.
 */
#include "DedicatedServer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "ServerHealth.h"
#include "ServerJournal.h"
#include "ServerLifecycle.h"
#include "frame/BuildFlavour.h"
#include "multiplayer/match/ClientConnectionData.h"
#include "multiplayer/match/MultiplayerSettings.h"
#include "multiplayer/match/NetServerInfo.h"
#include "multiplayer/match/OnlineServerContext.h"
#include "multiplayer/match/OnlineTemplates.h"
#include "multiplayer/match/ServerTools.h"
#include "multiplayer/match/SpawnServerPrefabs.h"
#include "multiplayer/car/NetCarServerRole.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/json.h"
#include "world/lighting/DayNightManagerHD.h"

namespace {
constexpr std::size_t kDedicatedServerTickWindow = 3000;   // a minute of 50 Hz ticks

// JSON keys are strings, so a count of 120 under the number 7 becomes "7": 120.
JsonValue DedicatedServerCounts(const auto& counts)
{
    JsonValue object = JsonValue::MakeObject();
    for (const auto& [key, count] : counts) object.Set(std::to_string(key), static_cast<std::int64_t>(count));
    return object;
}
}  // namespace

DedicatedServer::DedicatedServer(Engine& owner, ServerOptions serverOptions)
    : engine(owner), options(std::move(serverOptions)), net(std::make_unique<NetObjects>(owner.log())),
      shared(std::make_unique<OnlineServerContext>(owner.log(), IsDeveloperBuild()))
{
    OnlineTemplates::RegisterServer(*net, *shared);
    prefabs = std::make_unique<SpawnServerPrefabs>(*net, OnlineTemplates::ServerPrefabs());
    net->SetApprover([this](NetClientId client, ByteView payload, NetObjects::Answer answer) {
        Approve(client, payload, std::move(answer));
    });
    net->OnClientConnected.Add(EventKey::Explicit(this), [this](NetClientId client) { Journal("approved", client, playerIds[client]); });
    net->OnClientRefused.Add(EventKey::Explicit(this), [this](NetClientId client, const std::string& reason) {
        // Refusals during a shutdown are left out of the journal, as are leaves below; the
        // shutdown line stands for them.
        if (!net->ShutdownInProgress()) Journal("rejected", client, reason);
    });
    net->OnClientDisconnected.Add(EventKey::Explicit(this), [this](NetClientId client) {
        playerIds.erase(client);
        if (!net->ShutdownInProgress()) Journal("leave", client);
    });
    http = std::make_unique<HttpClient>(owner.mainThread(), owner.log(), 2);
    lifecycle = std::make_unique<ServerLifecycle>(options.lifecycleUrl, *http, owner.log());
}

DedicatedServer::~DedicatedServer()
{
    // Stop comes before the handlers are removed, so a disconnect raised by the shutdown still
    // clears its entry in playerIds.
    Stop();
    net->OnClientConnected.Remove(EventKey::Explicit(this));
    net->OnClientRefused.Remove(EventKey::Explicit(this));
    net->OnClientDisconnected.Remove(EventKey::Explicit(this));
}

std::string DedicatedServer::Start()
{
    if (!options.dataDir.empty()) {
        if (const FileResult made = Files::CreateDirectory(options.dataDir); !made) return made.error;
    }
    journal = std::make_unique<ServerJournal>(options.dataDir, engine.log());
    // The code must exist before the listener opens, so that no client can join a server without
    // one; the start line below needs it too.
    MakeCode();
    NetServerConfig config;
    config.bindAddress = options.bind;
    config.port = static_cast<std::uint16_t>(options.port);
    // Zero or a negative number of players means the default of the multiplayer settings.
    config.maxPlayers = options.maxPlayers > 0 ? options.maxPlayers : MultiplayerSettings().maxNumPlayers;
    config.playerTemplate = NetCarServerRole::kTypeName;
    if (std::string error = net->StartServer(config); !error.empty()) return error;
    // A negative port turns the health endpoint off. If its start fails, the listener is already
    // open; Stop still closes it, because it tests IsListening and not whether Start succeeded.
    if (options.healthPort >= 0) {
        health = std::make_unique<ServerHealth>();
        if (std::string error = health->Start(options.healthPort); !error.empty()) return "health: " + error;
    }
    JsonValue line = JsonValue::MakeObject();
    line.Set("kind", "start");
    line.Set("port", static_cast<std::int64_t>(net->port()));
    line.Set("code", shared->serverCode);
    line.Set("max_players", static_cast<std::int64_t>(config.maxPlayers));
    journal->Write(line);
    // Ready is sent only once the listener and any health endpoint are up, as every failure has
    // returned by now.
    lifecycle->Ready();
    lifecycle->SetLabel("code", shared->serverCode);
    Beat();
    return {};
}

void DedicatedServer::Approve(NetClientId client, ByteView payload, NetObjects::Answer answer)
{
    const std::optional<ClientConnectionData> data = ClientConnectionData::FromPayload(payload);
    if (!data) {
        answer({false, "bad payload"});
        return;
    }
    if (options.openJoin) {
        // The id is stored before the answer is given, because the connect callback reads it from
        // the map.
        playerIds[client] = data->playerId;
        answer({true, ""});
        return;
    }
    // The lambda holds its own copies of the id and the answer, so it can still reply after this
    // method has returned. An unassigned player leaves no entry in playerIds.
    lifecycle->IsAssigned(data->playerId, [this, client, playerId = data->playerId, answer](bool assigned) {
        if (assigned) playerIds[client] = playerId;
        answer(assigned ? NetApproval{true, ""} : NetApproval{false, "not assigned"});
    });
}

void DedicatedServer::Journal(const std::string& kind, NetClientId client, const std::string& detail)
{
    // There is no journal until Start has made one.
    if (!journal) return;
    JsonValue line = JsonValue::MakeObject();
    line.Set("kind", kind);
    line.Set("client", static_cast<std::int64_t>(client));
    if (kind == "approved") line.Set("playerId", detail);
    if (kind == "rejected") line.Set("reason", detail);
    journal->Write(line);
}

void DedicatedServer::JournalRelayed()
{
    if (!journal) return;
    JsonValue line = JsonValue::MakeObject();
    line.Set("kind", "relayed");
    line.Set("by_id", DedicatedServerCounts(shared->relayedById));
    line.Set("by_client", DedicatedServerCounts(shared->relayedByClient));
    journal->Write(line);
    // Clearing after the write makes each line cover only the time since the one before.
    shared->relayedById.clear();
    shared->relayedByClient.clear();
}

void DedicatedServer::MakeCode()
{
    codeHour = ServerTools::CurrentHour();
    shared->serverCode = ServerTools::GeneratePrivateRoomPass();
    // Spawned info objects hold their own copy of the code, so a new one has to be written into
    // each.
    for (NetObject* object : net->Objects())
        if (auto* info = object->Behaviour<NetServerInfo>()) info->serverCode = shared->serverCode;
    engine.log().Info("room code for this hour: " + shared->serverCode);
}

void DedicatedServer::Tick()
{
    if (stopped) return;
    const auto began = std::chrono::steady_clock::now();
    net->Poll();
    DayNightManagerHD::Update(kTickSeconds);
    if (ServerTools::CurrentHour() != codeHour) {
        MakeCode();
        lifecycle->SetLabel("code", shared->serverCode);
    }
    // Both timers add a fixed step per call instead of reading the clock, so their intervals
    // stretch if ticks come late.
    sinceRelayedLine += kTickSeconds;
    if (sinceRelayedLine >= kRelayedLogSeconds) {
        sinceRelayedLine = 0;
        JournalRelayed();
    }
    sinceBeat += kTickSeconds;
    if (sinceBeat >= kHealthSeconds) Beat();
    // The sample is added after the beat, so the figure a beat reports does not include its own
    // tick.
    tickMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
    if (tickMs.size() > kDedicatedServerTickWindow) tickMs.pop_front();
}

void DedicatedServer::Beat()
{
    sinceBeat = 0;
    lifecycle->Health();
    // The label is sent only when the number has changed, which spares a call on each beat.
    if (players() != labelledPlayers) {
        labelledPlayers = players();
        lifecycle->SetLabel("players", std::to_string(labelledPlayers));
    }
    if (health) health->Update({"ready", players(), shared->serverCode, TickMsP99(), false});
}

double DedicatedServer::TickMsP99() const
{
    if (tickMs.empty()) return 0;
    std::vector<double> sorted(tickMs.begin(), tickMs.end());
    // With 3000 samples the index is 2970, leaving 29 at or above it; with 100 it is 99, the
    // slowest. nth_element reorders, so it works on a copy and tickMs keeps its order of age for
    // pop_front.
    const std::size_t index = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

int DedicatedServer::healthPort() const { return health ? health->port() : 0; }
const std::string& DedicatedServer::serverCode() const { return shared->serverCode; }

const std::string& DedicatedServer::journalPath() const
{
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    return journal ? journal->path() : none;
}

void DedicatedServer::Stop()
{
    // A server that never listened, or has already stopped, is left alone, which lets the
    // destructor call this after an explicit Stop.
    if (stopped || !net->IsListening()) return;
    stopped = true;
    // Sent before the network goes down, while the player count still shows who was connected.
    if (health) health->Update({"shutting_down", players(), shared->serverCode, TickMsP99(), true});
    net->Shutdown(kShutdownReason);
    // Writes the counts of the unfinished period, which would otherwise be lost.
    JournalRelayed();
    JsonValue line = JsonValue::MakeObject();
    line.Set("kind", "shutdown");
    if (journal) journal->Write(line);
    lifecycle->Shutdown();
    // Bounded: the lifecycle gets a second to take the calls still in flight.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!lifecycle->Idle() && std::chrono::steady_clock::now() < deadline) {
        // The HTTP client was built on this main-thread queue, so it is drained here while the
        // last calls finish.
        engine.mainThread().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The endpoint stops last, so it can report the shutdown during the wait above.
    if (health) health->Stop();
}
