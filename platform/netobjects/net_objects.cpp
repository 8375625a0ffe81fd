/*
 * Runs the networked-object layer over one ENet host, with the same class acting as server or
 * client. Poll takes transport events and passes them to a short-lived NetObjectsSession, which
 * decodes the kind byte, changes the shared Impl state and calls handlers and events. On the
 * server a connection goes from connect to payload to approval, and only then gets its id, the
 * existing objects and its player object. Reliable server messages collect in a batch per peer and
 * leave when it fills or at the end of Poll, which keeps them in order. Templates and call ids
 * have to be registered before objects or calls that use them arrive.
 */
#include "platform/netobjects.h"

#include <enet/enet.h>

#include <array>
#include <chrono>
#include <mutex>
#include <set>

#include "platform/log.h"
#include "platform/net_payload.h"

namespace {
using NetObjectsClock = std::chrono::steady_clock;

// The first byte of a packet or batched message. The values are the wire format, so both ends must
// agree on them; 0 is no kind, which lets an empty packet be treated as one that matches nothing.
enum class NetObjectsKind : std::uint8_t {
    Hello = 1,        // client: connection payload
    ServerRpc = 2,    // client: object, call id, payload
    Welcome = 10,     // server: the client's id
    Farewell = 11,    // server: why the connection ends
    Spawn = 12,       // server: object, owner, type, scene flag, variables
    Despawn = 13,     // server: object
    Variable = 14,    // server: object, index, value
    ClientRpc = 15,   // server: object, call id, payload
    Batch = 16,       // server: reliable messages of one round, each as a 16-bit length and its bytes
};

// 1 + 4 + 4 bytes. The payload of a call starts at this offset from the kind byte in both
// directions.
constexpr std::size_t kNetObjectsCallHeaderBytes = 9;   // kind, object id, call id
constexpr std::size_t kNetObjectsChannels = 2;
// A client ignores a spawn that announces more variables than this, and a variable update whose
// index is not below it.
constexpr std::uint32_t kNetObjectsMaxVariables = 64;
constexpr std::size_t kNetObjectsBatchBytes = 1100;
// 65,600 bytes, the transport's own ceiling on the server. NetServerConfig::maxPacketBytes is a
// separate check on packets that have arrived whole.
constexpr std::size_t kNetObjectsMostPacketBytes = 64 * 1024 + 64;
constexpr std::size_t kNetObjectsMostWaitingBytes = 4 * 1024 * 1024;   // under a datagram, so that a batch is never fragmented

void NetObjectsInitialiseEnet()
{
    // ENet's start-up is global to the process, so it runs once however many layers are
    // constructed, even from several threads.
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

const char* NetObjectsBadInputText(NetBadInput kind)
{
    switch (kind) {
    case NetBadInput::OversizedPacket: return "dropped a packet over the size limit";
    case NetBadInput::Malformed: return "dropped a malformed packet";
    case NetBadInput::UnknownObject: return "dropped a call on an unknown object";
    case NetBadInput::UnknownCall: return "dropped a call of an unknown id";
    case NetBadInput::NotOwner: return NetObjects::kOwnerOnlyLine;
    case NetBadInput::Flood: return "dropped calls past the rate budget (flood)";
    case NetBadInput::PastCapacity: return "refused a connection past capacity";
    }
    return "dropped bad input";
}

// The reasons the layer and its servers give, carried in the disconnect itself as well, so that a client that
// loses the reason packet in the teardown still learns it. 0 is any other reason, sent as text alone.
constexpr std::array<const char*, 7> kNetObjectsReasons = {
    "", "server shutting down", "server full", "bad payload", "not assigned", "flood", "no connection payload"};

// Finds the code by exact text, so "flood" gives 5 and a reason worded differently gives 0. The
// index travels in the disconnect, so entries of the table must keep their places on both ends.
std::uint32_t NetObjectsReasonCode(const std::string& reason)
{
    for (std::size_t i = 1; i < kNetObjectsReasons.size(); ++i)
        if (reason == kNetObjectsReasons[i]) return static_cast<std::uint32_t>(i);
    return 0;
}

// The data field holds the client id itself, written by ServerConnect, not a pointer to anything.
// Callers look the id up in the peer map, so an id whose record is gone is simply not found.
NetClientId NetObjectsPeerClient(const ENetPeer* peer)
{
    return static_cast<NetClientId>(reinterpret_cast<std::uintptr_t>(peer->data));
}
}  // namespace

// State shared by both roles. The peers, the approval order and the id counters serve the server;
// the server connection and the hello payload serve the client.
struct NetObjects::Impl {
    // The server's record of one connection, kept from the connect event until the transport
    // reports the disconnect. It moves from connected to helloReceived to approved, and Refuse can
    // mark it leaving at any of these stages.
    struct Peer {
        ENetPeer* peer = nullptr;
        NetClientId id = 0;
        bool helloReceived = false;
        bool approved = false;
        // Set by Refuse. The record stays in the map until the disconnect event, and meanwhile
        // incoming packets and late approval answers for it are ignored.
        bool leaving = false;
        NetObjectsClock::time_point connectedAt;
        std::int64_t window = 0;   // second of the call budget
        int callsInWindow = 0;
        bool windowOver = false;
        // Over-budget seconds in an unbroken run before the current one; the current second is
        // tracked by windowOver.
        int secondsOver = 0;
        Bytes batch;   // reliable messages waiting for the end of the round
    };
    // One per kind of bad input. A default time point means that no line has been logged yet.
    struct LogLimit {
        NetObjectsClock::time_point last{};
        std::uint64_t suppressed = 0;
    };

    // Owned here, and null while the layer is stopped. Poll and CountTraffic test it before they
    // touch the transport.
    ENetHost* host = nullptr;
    ENetPeer* server = nullptr;   // client: the connection to the server
    // Kept from StartClient until the connect event, which is when it can be sent.
    Bytes helloPayload;
    NetServerConfig config;
    std::map<std::string, Template> templates;
    std::map<std::uint32_t, bool> rpcs;   // id -> owner only
    // Ordered by id, so on the server a joining client is sent the existing objects in the order
    // they were spawned.
    std::map<NetObjectId, std::unique_ptr<NetObject>> objects;
    std::map<NetClientId, Peer> peers;
    // Each id listed here must also be in peers, since the senders use peers.at(), which throws
    // for a missing key. An approved client that is leaving stays listed, and counts towards
    // maxPlayers, until its disconnect event.
    std::vector<NetClientId> approvedOrder;
    // Both counters start at 1, because client id 0 means the server. Shutdown does not set them
    // back, so a restarted server continues the numbering.
    NetObjectId nextObjectId = 1;
    NetClientId nextClientId = 1;
    // Approval answers hold a weak reference to this and do nothing once the layer has been
    // destroyed.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // One slot for each NetBadInput value, indexed by the value; a new kind needs a larger array
    // here and in badLogs.
    std::array<std::uint64_t, 7> badCounts{};
    std::array<LogLimit, 7> badLogs{};
    Traffic traffic;

    // Server: a reliable message for a client, sent with the others of this round in one packet, in order.
    void Queue(Peer& peer, const Bytes& message)
    {
        // Each message costs two length bytes on top of its own. Messages of 300 bytes fill a
        // batch to 303, 605 and 907 bytes; a fourth would make 1209, over 1100, so the batch is
        // sent first and the fourth starts a new one.
        if (peer.batch.size() + 2 + message.size() > kNetObjectsBatchBytes) Flush(peer);
        // Too large for a batch, so it travels as a packet of its own without the batch wrapper.
        // The flush above has already sent what was queued earlier, which keeps the order.
        if (2 + message.size() > kNetObjectsBatchBytes) {
            SendNow(peer.peer, message);
            return;
        }
        if (peer.batch.empty()) peer.batch.push_back(static_cast<std::uint8_t>(NetObjectsKind::Batch));
        // Low byte first, as ClientBatch reads it: 300 is stored as 44 and 1, since 44 + 1 * 256 =
        // 300. Messages that reach this point are small enough for 16 bits.
        peer.batch.push_back(static_cast<std::uint8_t>(message.size() & 0xFF));
        peer.batch.push_back(static_cast<std::uint8_t>(message.size() >> 8));
        peer.batch.insert(peer.batch.end(), message.begin(), message.end());
    }
    void Flush(Peer& peer)
    {
        if (peer.batch.empty()) return;
        SendNow(peer.peer, peer.batch);
        peer.batch.clear();
    }
    void FlushAll()
    {
        for (auto& [id, peer] : peers) Flush(peer);
    }
    static void SendNow(ENetPeer* peer, const Bytes& bytes)
    {
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        // ENet owns the packet once the send succeeds. When it fails, as for a peer that is
        // already disconnecting, the packet is still ours and has to be destroyed here.
        if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
    }

    // Moves ENet's 32-bit running totals into 64-bit ones and zeroes them, so each call adds only
    // what is new. Shutdown has to call it before the host is destroyed, or the last bytes would
    // go uncounted.
    void CountTraffic()
    {
        if (!host) return;
        traffic.bytesSent += host->totalSentData;
        traffic.bytesReceived += host->totalReceivedData;
        host->totalSentData = 0;
        host->totalReceivedData = 0;
    }
};

// ---- NetObject ----

NetObject::NetObject(NetObjects& layer, NetObjectId id, std::string typeName, NetClientId ownerClient, bool destroyWithScene)
    : netLayer(layer), objectId(id), type(std::move(typeName)), owner(ownerClient), sceneBound(destroyWithScene)
{
}

NetObject::~NetObject() = default;

bool NetObject::IsServer() const { return netLayer.IsServer(); }
bool NetObject::IsClient() const { return netLayer.IsClient(); }
bool NetObject::IsOwner() const
{
    // A client must have been welcomed first: until then its local id is 0, and it would take
    // itself for the owner of the server's objects.
    return netLayer.IsServer() ? owner == kNetServerClientId : netLayer.IsConnectedClient() && owner == netLayer.LocalClientId();
}

// The back reference is set after construction, so a behaviour's constructor cannot use
// netObject() yet. OnNetworkSpawn is not called here; it comes from the spawn code, once set-up is
// finished.
void NetObject::Attach(std::unique_ptr<NetBehaviour> behaviour)
{
    behaviour->attachedTo = this;
    behaviours.push_back(std::move(behaviour));
}

// One handler per id on each object; a second registration replaces the first. On the server the
// id must also be known through RegisterRpc, or the call is dropped before the handler is looked
// up.
void NetObject::OnRpc(std::uint32_t rpcId, RpcHandler handler) { handlers[rpcId] = std::move(handler); }

// The ownership check spares a call that the server would refuse, and the server repeats it on
// arrival. True means that the call was handed to the transport, not that it arrived.
bool NetObject::SendServerRpc(std::uint32_t rpcId, ByteView payload, NetDelivery delivery)
{
    if (!netLayer.IsConnectedClient()) return false;
    if (netLayer.OwnerOnly(rpcId) && !IsOwner()) {
        netLayer.log.Warning(NetObjects::kOwnerOnlyLine);
        return false;
    }
    return netLayer.SendToServer(objectId, rpcId, payload, delivery);
}

void NetObject::SendClientRpc(std::uint32_t rpcId, ByteView payload, std::optional<NetClientId> target, NetDelivery delivery)
{
    if (!netLayer.IsServer()) return;
    netLayer.SendToClients(objectId, rpcId, payload, target, delivery);
}

// The index is the position in the list: 0 for the first variable, 1 for the next. Both lists grow
// together, so a variable has its callback list from the start. The spawn message is written right
// after set-up and carries only what is declared by then.
int NetObject::DeclareVariable(std::int32_t initial)
{
    variables.push_back(initial);
    variableCallbacks.emplace_back();
    return static_cast<int>(variables.size()) - 1;
}

// An index that was not declared reads as 0.
std::int32_t NetObject::Variable(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < variables.size() ? variables[static_cast<std::size_t>(index)] : 0;
}

bool NetObject::SetVariable(int index, std::int32_t value)
{
    if (!netLayer.IsServer() || index < 0 || static_cast<std::size_t>(index) >= variables.size()) return false;
    const std::int32_t previous = variables[static_cast<std::size_t>(index)];
    // Setting the same value counts as success but sends nothing and calls no one.
    if (previous == value) return true;
    variables[static_cast<std::size_t>(index)] = value;
    // The value is stored and queued before the callbacks run, so a callback reads the new value,
    // and a further change it makes reaches clients after this one. Callbacks must not add another
    // callback to the same variable, as its list is being walked.
    netLayer.SendVariable(objectId, index, value);
    for (const VariableChanged& callback : variableCallbacks[static_cast<std::size_t>(index)]) callback(previous, value);
    return true;
}

void NetObject::OnVariableChanged(int index, VariableChanged callback)
{
    // Variables have to be declared before anyone can listen to them; an unknown index is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= variables.size()) return;
    variableCallbacks[static_cast<std::size_t>(index)].push_back(std::move(callback));
}

void NetObject::ApplyVariable(int index, std::int32_t value)
{
    if (index < 0) return;
    // Grows both lists when the server names an index that this peer's set-up did not declare.
    // With two variables and index 4 the lists become five long, and the new entries start at 0.
    // ClientVariable has already limited the index.
    if (static_cast<std::size_t>(index) >= variables.size()) {
        variables.resize(static_cast<std::size_t>(index) + 1, 0);
        variableCallbacks.resize(variables.size());
    }
    const std::int32_t previous = variables[static_cast<std::size_t>(index)];
    variables[static_cast<std::size_t>(index)] = value;
    // Unlike SetVariable there is no test for an equal value: an update that arrives is always
    // announced.
    for (const VariableChanged& callback : variableCallbacks[static_cast<std::size_t>(index)]) callback(previous, value);
}

// ---- NetObjects ----

class NetObjectsSession {
public:
    // Holds references only, so a temporary session can be made wherever one is needed. Everything
    // that lasts is in Impl or the layer.
    NetObjectsSession(NetObjects& owner, NetObjects::Impl& state, Logger& logger) : layer(owner), impl(state), log(logger) {}

    static void Send(ENetPeer* peer, const Bytes& bytes, NetDelivery delivery)
    {
        const bool reliable = delivery == NetDelivery::Reliable;
        // Unreliable packets are unsequenced on channel 1, so they can be lost, overtake one
        // another and arrive before reliable ones sent earlier.
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        if (enet_peer_send(peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
    }

    void Bad(NetBadInput kind, NetClientId client)
    {
        const auto k = static_cast<std::size_t>(kind);
        // Counted before the log limit applies, so BadInputCount includes the cases that were not
        // logged.
        ++impl.badCounts[k];
        NetObjects::Impl::LogLimit& limit = impl.badLogs[k];
        const auto now = NetObjectsClock::now();
        // The limit is per kind and shared by all clients. Of 50 malformed packets within a second
        // the first is logged and 49 are suppressed; the next one after that second logs a line
        // ending in "(49 more since the last line)".
        if (limit.last != NetObjectsClock::time_point{} && now - limit.last < std::chrono::seconds(1)) {
            ++limit.suppressed;
            return;
        }
        if (kind == NetBadInput::NotOwner) {
            log.Warning(NetObjects::kOwnerOnlyLine);
        } else {
            std::string line = std::string("netobjects: ") + NetObjectsBadInputText(kind) + " from client " + std::to_string(client);
            if (limit.suppressed > 0) line += " (" + std::to_string(limit.suppressed) + " more since the last line)";
            log.Warning(line);
        }
        // Moves only when a line is written, so a steady stream still gives about one line a
        // second instead of silencing itself.
        limit.last = now;
        limit.suppressed = 0;
    }

    // ClientSpawn reads these fields in the same order, so the two must change together. The
    // values are those of this moment, which is how a late joiner gets current ones.
    Bytes SpawnMessage(const NetObject& object) const
    {
        NetPayloadWriter writer;
        writer.WriteByte(static_cast<std::uint8_t>(NetObjectsKind::Spawn));
        writer.WriteUInt32(object.id());
        writer.WriteUInt64(object.OwnerClientId());
        writer.WriteString(object.typeName());
        writer.WriteBool(object.destroyWithScene());
        writer.WriteUInt32(static_cast<std::uint32_t>(object.variables.size()));
        for (const std::int32_t value : object.variables) writer.WriteInt32(value);
        return writer.Take();
    }

    // Ends a connection at any stage: refusal, kick, flood or shutdown. It leaves the peer in the
    // map, which lets callers use it while they walk the peers.
    void Refuse(NetObjects::Impl::Peer& peer, const std::string& reason)
    {
        NetPayloadWriter writer;
        writer.WriteByte(static_cast<std::uint8_t>(NetObjectsKind::Farewell));
        writer.WriteString(reason);
        impl.Queue(peer, writer.bytes());
        // The batch has to go out before the disconnect is asked for, because ENet takes no more
        // packets for the peer after that. The delayed disconnect then waits until the queued
        // packets have been sent.
        impl.Flush(peer);
        enet_peer_disconnect_later(peer.peer, NetObjectsReasonCode(reason));
        peer.leaving = true;
        // An approved client is reported through OnClientDisconnected instead, when the transport
        // confirms that it has gone.
        if (!peer.approved) layer.OnClientRefused.Raise(peer.id, reason);
    }

    // The welcome goes first, so that the client knows its id when objects arrive and IsOwner()
    // already works in their OnNetworkSpawn.
    void Accept(NetObjects::Impl::Peer& peer)
    {
        peer.approved = true;
        impl.approvedOrder.push_back(peer.id);
        NetPayloadWriter welcome;
        welcome.WriteByte(static_cast<std::uint8_t>(NetObjectsKind::Welcome));
        welcome.WriteUInt64(peer.id);
        impl.Queue(peer, welcome.bytes());
        for (const auto& [id, object] : impl.objects) impl.Queue(peer, SpawnMessage(*object));
        const NetClientId client = peer.id;
        // Comes after the loop above: the client is already in approvedOrder, so Spawn sends it
        // the player object, and an earlier spawn would be sent to it twice.
        if (!impl.config.playerTemplate.empty()) layer.Spawn(impl.config.playerTemplate, client, true);
        layer.OnClientConnected.Raise(client);
    }

    void Decide(NetClientId client, const NetApproval& approval)
    {
        const auto found = impl.peers.find(client);
        // An answer may come late or more than once. It is matched by id, and does nothing when
        // the peer has gone, is leaving or is already approved.
        if (found == impl.peers.end() || found->second.leaving || found->second.approved) return;
        if (!approval.approved) {
            Refuse(found->second, approval.reason);
            return;
        }
        // Checked again because others may have been approved while this one waited. With 19 of 20
        // places taken and two answers pending, the first fills the last place and the second is
        // told "server full".
        if (impl.approvedOrder.size() >= impl.config.maxPlayers) {
            Bad(NetBadInput::PastCapacity, client);
            Refuse(found->second, "server full");
            return;
        }
        Accept(found->second);
    }

    void Hello(NetObjects::Impl::Peer& peer, ByteView payload, const NetObjects::Approver& approve)
    {
        // Set before any decision, so that a second payload is treated as malformed and
        // DropSilentPeers leaves a connection alone while its approver is deciding.
        peer.helloReceived = true;
        if (impl.approvedOrder.size() >= impl.config.maxPlayers) {
            Bad(NetBadInput::PastCapacity, peer.id);
            Refuse(peer, "server full");
            return;
        }
        // Without an approver every connection is accepted while there is room.
        if (!approve) {
            Accept(peer);
            return;
        }
        const NetClientId client = peer.id;
        // The answer may be kept for long, so it captures the client id and not the peer, whose
        // record may be gone by then. The payload is a view into a packet that is destroyed after
        // this event; an approver that needs it later must copy it.
        std::weak_ptr<bool> alive = impl.alive;
        NetObjects::Impl* state = &impl;
        NetObjects* owner = &layer;
        Logger* logger = &log;
        approve(client, payload, [alive, state, owner, logger, client](NetApproval approval) {
            if (alive.expired()) return;
            NetObjectsSession(*owner, *state, *logger).Decide(client, approval);
        });
    }

    // Counts calls in whole seconds of the steady clock. Calls over the limit are dropped, and a
    // long enough run of over-budget seconds ends the connection.
    bool WithinBudget(NetObjects::Impl::Peer& peer)
    {
        const std::int64_t second =
            std::chrono::duration_cast<std::chrono::seconds>(NetObjectsClock::now().time_since_epoch()).count();
        if (second != peer.window) {
            // The run continues only if the last counted second was over budget and directly
            // before this one. A second within budget, or one without calls, starts it again at 0.
            peer.secondsOver = peer.windowOver && second == peer.window + 1 ? peer.secondsOver + 1 : 0;
            peer.window = second;
            peer.callsInWindow = 0;
            peer.windowOver = false;
        }
        if (++peer.callsInWindow <= impl.config.callsPerSecond) return true;
        if (!peer.windowOver) {
            peer.windowOver = true;
            // With the defaults of 100 calls and 5 seconds, the 101st call of the fifth such
            // second in a row finds secondsOver at 4, and 4 + 1 reaches the limit. Tested once per
            // second, at the first call over budget.
            if (peer.secondsOver + 1 >= impl.config.floodSeconds) {
                Bad(NetBadInput::Flood, peer.id);
                Refuse(peer, "flood");
                return false;
            }
        }
        Bad(NetBadInput::Flood, peer.id);
        return false;
    }

    void ServerCall(NetObjects::Impl::Peer& peer, ByteView data)
    {
        NetPayloadReader reader(data.subspan(1));
        const NetObjectId objectId = reader.ReadUInt32();
        const std::uint32_t rpcId = reader.ReadUInt32();
        if (!reader.ok()) {
            Bad(NetBadInput::Malformed, peer.id);
            return;
        }
        // Charged before the ids are looked up, so calls with unknown ids or on unknown objects
        // use up the budget too.
        if (!WithinBudget(peer)) return;
        const auto rpc = impl.rpcs.find(rpcId);
        if (rpc == impl.rpcs.end()) {
            Bad(NetBadInput::UnknownCall, peer.id);
            return;
        }
        const auto object = impl.objects.find(objectId);
        if (object == impl.objects.end()) {
            Bad(NetBadInput::UnknownObject, peer.id);
            return;
        }
        if (rpc->second && object->second->OwnerClientId() != peer.id) {
            Bad(NetBadInput::NotOwner, peer.id);
            return;
        }
        const auto handler = object->second->handlers.find(rpcId);
        // A registered call that this object does not handle is dropped without being counted as
        // bad input.
        if (handler == object->second->handlers.end()) return;
        const NetObject::RpcHandler call = handler->second;   // a handler may despawn its object
        call(peer.id, data.subspan(kNetObjectsCallHeaderBytes));
    }

    void ServerReceive(NetObjects::Impl::Peer& peer, ByteView data, const NetObjects::Approver& approve)
    {
        if (peer.leaving) return;
        if (data.size() > impl.config.maxPacketBytes) {
            Bad(NetBadInput::OversizedPacket, peer.id);
            return;
        }
        // An empty packet gets kind 0, fails both tests below and is counted as malformed. So are
        // a second hello, a call from a client not yet approved and a call shorter than its
        // header.
        const auto kind = data.empty() ? NetObjectsKind{} : static_cast<NetObjectsKind>(data[0]);
        if (kind == NetObjectsKind::Hello && !peer.helloReceived) {
            Hello(peer, data.subspan(1), approve);
            return;
        }
        if (kind == NetObjectsKind::ServerRpc && peer.approved && data.size() >= kNetObjectsCallHeaderBytes) {
            ServerCall(peer, data);
            return;
        }
        Bad(NetBadInput::Malformed, peer.id);
    }

    void ClientSpawn(NetPayloadReader& reader)
    {
        const NetObjectId id = reader.ReadUInt32();
        const NetClientId owner = reader.ReadUInt64();
        const std::optional<std::string> type = reader.ReadString();
        const bool sceneBound = reader.ReadBool();
        const std::uint32_t count = reader.ReadUInt32();
        // The count is checked before the loop, so a message cannot make it read an arbitrary
        // number of values. A spawn for an id that already exists is ignored and the existing
        // object is kept.
        if (!reader.ok() || !type || count > kNetObjectsMaxVariables || impl.objects.contains(id)) return;
        std::vector<std::int32_t> values;
        for (std::uint32_t i = 0; i < count; ++i) values.push_back(reader.ReadInt32());
        if (!reader.Finished()) return;
        auto object = std::make_unique<NetObject>(layer, id, *type, owner, sceneBound);
        // Set-up declares the variables and their callbacks first, and the server's values then
        // replace the initial ones. Without a template the object is still created, but has no
        // behaviours or handlers.
        if (const auto setUp = impl.templates.find(*type); setUp != impl.templates.end()) setUp->second(*object);
        else log.Warning("netobjects: no template for the type " + *type);
        // The server's count wins over what set-up declared. The values are assigned directly, so
        // change callbacks do not run for them; OnNetworkSpawn is the place to read the starting
        // state.
        object->variables.resize(values.size());
        object->variableCallbacks.resize(values.size());
        object->variables = values;
        NetObject& spawned = *object;
        // Stored before the callbacks, so that Find() already returns the object inside them.
        impl.objects[id] = std::move(object);
        for (const auto& behaviour : spawned.behaviours) behaviour->OnNetworkSpawn();
        layer.OnSpawned.Raise(&spawned);
    }

    void ClientReceive(ByteView data)
    {
        NetPayloadReader reader(data);
        const auto kind = static_cast<NetObjectsKind>(reader.ReadByte());
        if (!reader.ok()) return;
        switch (kind) {
        case NetObjectsKind::Welcome: ClientWelcome(reader.ReadUInt64(), reader.ok()); return;
        case NetObjectsKind::Farewell: ClientFarewell(reader.ReadString()); return;
        case NetObjectsKind::Spawn: ClientSpawn(reader); return;
        case NetObjectsKind::Despawn: layer.Despawn(reader.ReadUInt32()); return;
        case NetObjectsKind::Variable: ClientVariable(reader); return;
        // Gets the whole message rather than the reader, because the payload offset counts from
        // the kind byte.
        case NetObjectsKind::ClientRpc: ClientCall(data); return;
        case NetObjectsKind::Batch: ClientBatch(data.subspan(1)); return;
        default: return;
        }
    }

    void ClientBatch(ByteView batch)
    {
        while (batch.size() >= 2) {
            const std::size_t length = batch[0] | (static_cast<std::size_t>(batch[1]) << 8);
            // A length that runs past the end stops the batch; the messages before it have already
            // been delivered.
            if (batch.size() - 2 < length) return;
            const ByteView message = batch.subspan(2, length);
            // A batch inside a batch is skipped, so the recursion through ClientReceive goes only
            // one level deep.
            if (!message.empty() && message[0] != static_cast<std::uint8_t>(NetObjectsKind::Batch)) ClientReceive(message);
            if (!layer.IsClient()) return;   // a message may end the connection
            batch = batch.subspan(2 + length);
        }
    }

    void ClientWelcome(NetClientId id, bool ok)
    {
        // Id 0 stands for the server and for "not welcomed yet", so it cannot be a client's id.
        // Storing another id is what makes IsConnectedClient() true.
        if (!ok || id == kNetServerClientId) return;
        layer.localId = id;
        layer.OnClientConnected.Raise(id);
    }

    // The first reason heard counts: the reason packet and the disconnect may both carry it.
    void ClientFarewell(const std::optional<std::string>& reason)
    {
        if (!layer.lastDisconnectReason.empty()) return;
        layer.lastDisconnectReason = reason.value_or("");
        // Logged only if no welcome came. A client that is removed after its approval just keeps
        // the reason.
        if (layer.localId == kNetServerClientId) log.Warning("Connection not approved. Reason: " + layer.lastDisconnectReason);
    }

    void ClientVariable(NetPayloadReader& reader)
    {
        const NetObjectId id = reader.ReadUInt32();
        const std::uint32_t index = reader.ReadUInt32();
        const std::int32_t value = reader.ReadInt32();
        // The layout is fixed, so a message with bytes left over is rejected whole. The index is
        // limited before it is converted to int and can make ApplyVariable grow its lists.
        if (!reader.Finished() || index >= kNetObjectsMaxVariables) return;
        if (const auto object = impl.objects.find(id); object != impl.objects.end())
            object->second->ApplyVariable(static_cast<int>(index), value);
    }

    void ClientCall(ByteView data)
    {
        if (data.size() < kNetObjectsCallHeaderBytes) return;
        NetPayloadReader reader(data.subspan(1));
        const NetObjectId id = reader.ReadUInt32();
        const std::uint32_t rpcId = reader.ReadUInt32();
        const auto object = impl.objects.find(id);
        // An unreliable call can arrive before its object's spawn or after its despawn, and is
        // then ignored.
        if (object == impl.objects.end()) return;
        const auto handler = object->second->handlers.find(rpcId);
        if (handler == object->second->handlers.end()) return;
        // Copied for the same reason as in ServerCall. Handlers see the server's id as the sender.
        const NetObject::RpcHandler call = handler->second;
        call(kNetServerClientId, data.subspan(kNetObjectsCallHeaderBytes));
    }

    void ServerEvent(ENetEvent& event, const NetObjects::Approver& approve)
    {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: ServerConnect(event.peer); return;
        case ENET_EVENT_TYPE_RECEIVE: {
            const auto found = impl.peers.find(NetObjectsPeerClient(event.peer));
            if (found != impl.peers.end()) ServerReceive(found->second, {event.packet->data, event.packet->dataLength}, approve);
            // A received packet belongs to the receiver, so it is destroyed even when its peer is
            // unknown. Handlers only get views into it, which end here.
            enet_packet_destroy(event.packet);
            return;
        }
        case ENET_EVENT_TYPE_DISCONNECT: ServerDisconnect(event.peer); return;
        default: return;
        }
    }

    void ServerConnect(ENetPeer* enetPeer)
    {
        NetObjects::Impl::Peer peer;
        peer.peer = enetPeer;
        // The id is given at once, but the client does not learn it until Accept sends the
        // welcome.
        peer.id = impl.nextClientId++;
        peer.connectedAt = NetObjectsClock::now();
        enetPeer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(peer.id));
        impl.peers[peer.id] = peer;
    }

    void ServerDisconnect(ENetPeer* enetPeer)
    {
        const NetClientId client = NetObjectsPeerClient(enetPeer);
        const auto found = impl.peers.find(client);
        if (found == impl.peers.end()) return;
        const bool wasApproved = found->second.approved;
        impl.peers.erase(found);
        if (!wasApproved) return;
        // The id must leave both lists before the despawns below, which send to everyone in
        // approvedOrder and would throw on a peer that is no longer in the map.
        std::erase(impl.approvedOrder, client);
        // Collected first because Despawn removes entries from the map being walked.
        std::vector<NetObjectId> owned;
        for (const auto& [id, object] : impl.objects)
            if (object->OwnerClientId() == client) owned.push_back(id);
        for (const NetObjectId id : owned) layer.Despawn(id);
        layer.OnClientDisconnected.Raise(client);
    }

    // Connections that never sent their payload go after a while.
    void DropSilentPeers()
    {
        const auto now = NetObjectsClock::now();
        const auto limit = std::chrono::duration<double>(impl.config.helloSeconds);
        for (auto& [id, peer] : impl.peers) {
            // Counts from the connect event, 5 seconds by default. Only connections that have sent
            // nothing are meant; one waiting for approval has already sent its payload.
            if (peer.helloReceived || peer.leaving || now - peer.connectedAt < limit) continue;
            Refuse(peer, "no connection payload");
        }
    }

    void ClientEvent(ENetEvent& event)
    {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            Bytes hello{static_cast<std::uint8_t>(NetObjectsKind::Hello)};
            hello.insert(hello.end(), impl.helloPayload.begin(), impl.helloPayload.end());
            Send(event.peer, hello, NetDelivery::Reliable);
            return;
        }
        case ENET_EVENT_TYPE_RECEIVE:
            ClientReceive({event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            return;
        case ENET_EVENT_TYPE_DISCONNECT:
            // Codes 1 to 6 name a known reason, and 5 gives "flood". It has to run before
            // ClientDisconnected, which fills in "connection lost" when no reason has been heard.
            if (event.data > 0 && event.data < kNetObjectsReasons.size()) ClientFarewell(kNetObjectsReasons[event.data]);
            ClientDisconnected();
            return;
        default: return;
        }
    }

    void ClientDisconnected()
    {
        if (layer.lastDisconnectReason.empty()) layer.lastDisconnectReason = "connection lost";
        // Kept for the event, since localId is reset before it is raised. It is 0 when the client
        // was never welcomed.
        const NetClientId self = layer.localId;
        while (!impl.objects.empty()) layer.Despawn(impl.objects.begin()->first);
        enet_host_destroy(impl.host);
        impl.host = nullptr;
        impl.server = nullptr;
        // The layer is fully stopped before the event goes out, so a handler may call StartClient
        // straight away.
        layer.role = NetObjects::Role::None;
        layer.localId = kNetServerClientId;
        layer.OnClientDisconnected.Raise(self);
    }

private:
    NetObjects& layer;
    NetObjects::Impl& impl;
    Logger& log;
};

NetObjects::NetObjects(Logger& logger) : log(logger), impl(std::make_unique<Impl>()) { NetObjectsInitialiseEnet(); }

NetObjects::~NetObjects()
{
    // Runs while impl is still whole, because it despawns objects and raises events; it can take
    // up to about half a second.
    Shutdown();
    impl->alive.reset();
}

void NetObjects::RegisterTemplate(std::string typeName, Template setUp) { impl->templates[std::move(typeName)] = std::move(setUp); }
void NetObjects::RegisterRpc(std::uint32_t rpcId, bool ownerOnly) { impl->rpcs[rpcId] = ownerOnly; }
bool NetObjects::IsRegisteredRpc(std::uint32_t rpcId) const { return impl->rpcs.contains(rpcId); }

// An id that was not registered counts as open to all, so the client sends it and the server drops
// it as an unknown call.
bool NetObjects::OwnerOnly(std::uint32_t rpcId) const
{
    const auto found = impl->rpcs.find(rpcId);
    return found != impl->rpcs.end() && found->second;
}

std::string NetObjects::StartServer(const NetServerConfig& config)
{
    if (IsListening()) return "the layer is already running";
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, config.bindAddress.c_str()) != 0) return "bad bind address " + config.bindAddress;
    address.port = config.port;
    // The extra slots let surplus connections in far enough to be told why they are refused: 20
    // players and 16 extra make 36 peers. The two zeros leave bandwidth unlimited.
    ENetHost* host = enet_host_create(&address, config.maxPlayers + config.extraConnectionSlots, kNetObjectsChannels, 0, 0);
    if (!host) return "cannot listen on " + config.bindAddress + ":" + std::to_string(config.port);
    // What a peer may make the transport hold: one packet (a larger one is dropped while it is still in
    // fragments) and the data waiting for delivery.
    host->maximumPacketSize = kNetObjectsMostPacketBytes;
    host->maximumWaitingData = kNetObjectsMostWaitingBytes;
    ENetAddress bound{};
    // Reads back the real port, which the system chooses when the configured one is 0. Failures
    // return before any member changes, so the layer can be started again.
    enet_socket_get_address(host->socket, &bound);
    impl->host = host;
    impl->config = config;
    boundPort = bound.port;
    role = Role::Server;
    shuttingDown = false;
    // The role is already set, so a handler can spawn objects here.
    OnServerStarted.Raise();
    return {};
}

// True means only that the attempt has begun. Poll carries it on, and the outcome comes through
// OnClientConnected or OnClientDisconnected.
bool NetObjects::StartClient(const std::string& ip, std::uint16_t port, Bytes payload)
{
    if (IsListening()) return false;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, ip.c_str()) != 0) return false;
    address.port = port;
    // The null address makes a host that accepts no incoming connections; it has a single peer,
    // the server.
    ENetHost* host = enet_host_create(nullptr, 1, kNetObjectsChannels, 0, 0);
    if (!host) return false;
    ENetPeer* server = enet_host_connect(host, &address, kNetObjectsChannels, 0);
    if (!server) {
        enet_host_destroy(host);
        return false;
    }
    impl->host = host;
    impl->server = server;
    impl->helloPayload = std::move(payload);
    role = Role::Client;
    localId = kNetServerClientId;
    lastDisconnectReason.clear();
    shuttingDown = false;
    return true;
}

// Stops either role in a fixed order: tell the peers, wait briefly, despawn the objects, destroy
// the host, then raise the disconnect events. Calling it when stopped does nothing.
void NetObjects::Shutdown(const std::string& reason)
{
    if (!IsListening()) return;
    shuttingDown = true;
    NetObjectsSession session(*this, *impl, log);
    if (IsServer()) {
        for (auto& [id, peer] : impl->peers)
            if (!peer.leaving) session.Refuse(peer, reason);
    } else if (impl->server) {
        enet_peer_disconnect(impl->server, 0);
    }
    // Let the farewells go out: bounded, so a peer that never answers cannot hold the shutdown.
    const auto deadline = NetObjectsClock::now() + std::chrono::milliseconds(500);
    ENetEvent event;
    while (NetObjectsClock::now() < deadline && enet_host_service(impl->host, &event, 10) >= 0) {
        // Packets that still arrive are discarded. Disconnect events are not passed to
        // ServerDisconnect either; the code below clears all peers together.
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        bool anyConnected = false;
        for (std::size_t i = 0; i < impl->host->peerCount; ++i)
            anyConnected = anyConnected || impl->host->peers[i].state != ENET_PEER_STATE_DISCONNECTED;
        // Leaves early once every slot is free, so the full half second passes only if some peer
        // does not answer.
        if (!anyConnected) break;
    }
    // Whoever has not answered is told at once, unacknowledged, after the reason that went out reliably.
    for (std::size_t i = 0; i < impl->host->peerCount; ++i)
        if (impl->host->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
            enet_peer_disconnect_now(&impl->host->peers[i], NetObjectsReasonCode(reason));
    enet_host_flush(impl->host);
    impl->CountTraffic();
    while (!impl->objects.empty()) Despawn(impl->objects.begin()->first);
    // Copied because the events are raised after the lists are cleared and the role is None, when
    // handlers find the layer stopped.
    const std::vector<NetClientId> leaving = impl->approvedOrder;
    const bool wasClient = IsClient() && localId != kNetServerClientId;
    enet_host_destroy(impl->host);
    impl->host = nullptr;
    impl->server = nullptr;
    impl->peers.clear();
    impl->approvedOrder.clear();
    role = Role::None;
    for (const NetClientId client : leaving) OnClientDisconnected.Raise(client);
    if (wasClient) OnClientDisconnected.Raise(localId);
    // Cleared last, so ShutdownInProgress() is still true inside the despawn and disconnect
    // callbacks.
    shuttingDown = false;
}

void NetObjects::Poll()
{
    if (!impl->host) return;
    NetObjectsSession session(*this, *impl, log);
    ENetEvent event;
    // Bounded per call: a peer that floods cannot keep the main thread here.
    for (int handled = 0; handled < 100000 && impl->host && enet_host_service(impl->host, &event, 0) > 0; ++handled) {
        if (IsServer()) session.ServerEvent(event, approve);
        else session.ClientEvent(event);
    }
    // Asked again after the loop, since a handler may have shut the layer down and the host would
    // then be gone. What was queued since the last round leaves here, after the events, and the
    // flush sends it now instead of at the next Poll.
    if (IsServer()) {
        session.DropSilentPeers();
        impl->FlushAll();
        enet_host_flush(impl->host);
    }
    impl->CountTraffic();
}

std::uint32_t NetObjects::CurrentRtt(NetClientId client) const
{
    // A client knows only its connection to the server, so any other id gives 0.
    if (IsClient()) return client == kNetServerClientId && impl->server ? impl->server->roundTripTime : 0;
    const auto found = impl->peers.find(client);
    return found == impl->peers.end() ? 0 : found->second.peer->roundTripTime;
}

NetObjects::Traffic NetObjects::traffic() const
{
    // Takes in the bytes since the last Poll as well, so the result is current.
    impl->CountTraffic();
    return impl->traffic;
}

// Runs the set-up, stores the object, queues its spawn message and then calls back. Returns null
// on a client or for an unknown template; otherwise the layer owns the object, and the pointer
// lasts until Despawn.
NetObject* NetObjects::Spawn(const std::string& typeName, NetClientId owner, bool destroyWithScene)
{
    if (!IsServer()) return nullptr;
    const auto setUp = impl->templates.find(typeName);
    if (setUp == impl->templates.end()) {
        log.Error("netobjects: no template for the type " + typeName);
        return nullptr;
    }
    const NetObjectId id = impl->nextObjectId++;
    auto object = std::make_unique<NetObject>(*this, id, typeName, owner, destroyWithScene);
    setUp->second(*object);
    NetObject& spawned = *object;
    impl->objects[id] = std::move(object);
    // Written after set-up and before OnNetworkSpawn, so a variable changed in that callback
    // follows as an update that arrives after the spawn.
    const Bytes message = NetObjectsSession(*this, *impl, log).SpawnMessage(spawned);
    for (const NetClientId client : impl->approvedOrder)
        impl->Queue(impl->peers.at(client), message);
    for (const auto& behaviour : spawned.behaviours) behaviour->OnNetworkSpawn();
    OnSpawned.Raise(&spawned);
    return &spawned;
}

// Serves both roles: the server also tells its clients, while a client only removes its own copy,
// as when the server's message arrives. An unknown id is ignored.
void NetObjects::Despawn(NetObjectId id)
{
    const auto found = impl->objects.find(id);
    if (found == impl->objects.end()) return;
    // Taken out of the map before the callbacks, so Find() no longer returns it and a nested
    // Despawn of the same id does nothing. The local pointer keeps it alive until the callbacks
    // are done.
    std::unique_ptr<NetObject> object = std::move(found->second);
    impl->objects.erase(found);
    if (IsServer()) {
        NetPayloadWriter writer;
        writer.WriteByte(static_cast<std::uint8_t>(NetObjectsKind::Despawn));
        writer.WriteUInt32(id);
        for (const NetClientId client : impl->approvedOrder)
            impl->Queue(impl->peers.at(client), writer.bytes());
    }
    for (const auto& behaviour : object->behaviours) behaviour->OnNetworkDespawn();
    OnDespawned.Raise(object.get());
}

NetObject* NetObjects::Find(NetObjectId id) const
{
    const auto found = impl->objects.find(id);
    return found == impl->objects.end() ? nullptr : found->second.get();
}

// The list is a copy in id order, but its pointers last only until each object is despawned.
std::vector<NetObject*> NetObjects::Objects() const
{
    std::vector<NetObject*> all;
    for (const auto& [id, object] : impl->objects) all.push_back(object.get());
    return all;
}

NetObject* NetObjects::PlayerObject(NetClientId client) const
{
    // The configuration comes from StartServer, so this works on the server. If a client owns
    // several objects of the template, the one with the lowest id is returned.
    if (impl->config.playerTemplate.empty()) return nullptr;
    for (const auto& [id, object] : impl->objects)
        if (object->OwnerClientId() == client && object->typeName() == impl->config.playerTemplate) return object.get();
    return nullptr;
}

std::vector<NetClientId> NetObjects::ConnectedClients() const { return impl->approvedOrder; }

// The client's objects and its OnClientDisconnected event follow in a later Poll, when the
// transport reports the disconnect. A second request while it is leaving is ignored, and the first
// reason stands.
void NetObjects::DisconnectClient(NetClientId client, const std::string& reason)
{
    const auto found = impl->peers.find(client);
    if (found == impl->peers.end() || found->second.leaving) return;
    NetObjectsSession(*this, *impl, log).Refuse(found->second, reason);
}

std::uint64_t NetObjects::BadInputCount(NetBadInput kind) const { return impl->badCounts[static_cast<std::size_t>(kind)]; }

// Puts the 9-byte header before the payload. With the default limit of 1024 bytes on the server, a
// payload can be at most 1015 bytes.
bool NetObjects::SendToServer(NetObjectId object, std::uint32_t rpcId, ByteView payload, NetDelivery delivery)
{
    if (!impl->server) return false;
    NetPayloadWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(NetObjectsKind::ServerRpc));
    writer.WriteUInt32(object);
    writer.WriteUInt32(rpcId);
    Bytes bytes = writer.Take();
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    NetObjectsSession::Send(impl->server, bytes, delivery);
    return true;
}

void NetObjects::SendToClients(NetObjectId object, std::uint32_t rpcId, ByteView payload, std::optional<NetClientId> target,
                               NetDelivery delivery)
{
    NetPayloadWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(NetObjectsKind::ClientRpc));
    writer.WriteUInt32(object);
    writer.WriteUInt32(rpcId);
    Bytes bytes = writer.Take();
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    for (const NetClientId client : impl->approvedOrder) {
        // A target that is not an approved client matches nothing, so the call goes to no one.
        if (target && *target != client) continue;
        // Reliable calls join the batch and keep their place after spawns and variable updates;
        // unreliable ones go to the transport directly and can overtake them.
        if (delivery == NetDelivery::Reliable) impl->Queue(impl->peers.at(client), bytes);
        else NetObjectsSession::Send(impl->peers.at(client).peer, bytes, delivery);
    }
}

// Always 13 bytes: kind, object, index and value. ClientVariable rejects any other length.
void NetObjects::SendVariable(NetObjectId object, int index, std::int32_t value)
{
    NetPayloadWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(NetObjectsKind::Variable));
    writer.WriteUInt32(object);
    writer.WriteUInt32(static_cast<std::uint32_t>(index));
    writer.WriteInt32(value);
    for (const NetClientId client : impl->approvedOrder)
        impl->Queue(impl->peers.at(client), writer.bytes());
}
