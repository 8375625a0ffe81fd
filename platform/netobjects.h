// platform/netobjects.h: the networked-object layer over UDP (ENet underneath), as client or as server.
//
// Transport: channel 0 is reliable and ordered, channel 1 unreliable. A client connects with payload bytes; the
// server approves or rejects them with a reason, which the client logs as "Connection not approved. Reason: …"
// and keeps as the last disconnect reason. Client ids are 64-bit; the server is client id 0.
//
// Objects: the server spawns objects by template type name; each peer runs the template's set-up, which adds
// behaviours, declares shared variables and registers remote calls, in the same order on both ends. With a
// player template set, every approved connection gets a player object owned by that client. Remote calls have
// fixed 32-bit ids: a client calls the server on an object (an owner-only call from a client that does not own
// the object is refused on both ends with "Only the owner can invoke a ServerRpc that requires ownership!"); the
// server calls all clients or one. Shared variables are 32-bit values written by the server alone; clients read
// them and hear every change as (previous, current), and a joining client gets the current values with the spawn.
//
// Everything is delivered on the main thread inside Poll(), in arrival order, never inside the call that sent.
// What a peer sends is checked: packets over the size limit, unknown objects or call ids, malformed framing,
// refused owner-only calls and calls past the rate budget are dropped with a rate-limited log line; a client that
// stays over its budget is disconnected with the reason "flood".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/event.h"

class Logger;
class NetObject;
class NetObjects;
class NetObjectsSession;   // the transport's event handling, inside the layer's source

using NetClientId = std::uint64_t;
using NetObjectId = std::uint32_t;
inline constexpr NetClientId kNetServerClientId = 0;

enum class NetDelivery { Reliable, Unreliable };

struct NetApproval {
    bool approved = false;
    std::string reason;   // sent to the client when refused
};

struct NetServerConfig {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 7777;                 // 0: any free port
    std::size_t maxPlayers = 20;               // approved connections; one more is told "server full"
    std::size_t extraConnectionSlots = 16;     // peers that may be connected (to be refused) beyond maxPlayers
    std::string playerTemplate;                // type name of each connection's player object; empty for none
    std::size_t maxPacketBytes = 1024;
    int callsPerSecond = 100;                  // remote calls a client may make in one second
    int floodSeconds = 5;                      // seconds over budget, one after another, before a disconnect
    double helloSeconds = 5;                   // a connection that sends no payload in this time is dropped
};

// What a peer did wrong, counted per kind; the layer logs each kind at most once a second.
enum class NetBadInput { OversizedPacket, Malformed, UnknownObject, UnknownCall, NotOwner, Flood, PastCapacity };

class NetBehaviour {
public:
    virtual ~NetBehaviour() = default;
    virtual void OnNetworkSpawn() {}
    virtual void OnNetworkDespawn() {}
    NetObject& netObject() const { return *attachedTo; }

private:
    friend class NetObject;
    NetObject* attachedTo = nullptr;
};

class NetObject {
public:
    using RpcHandler = std::function<void(NetClientId sender, ByteView payload)>;
    using VariableChanged = std::function<void(std::int32_t previous, std::int32_t current)>;

    NetObject(NetObjects& layer, NetObjectId id, std::string typeName, NetClientId owner, bool destroyWithScene);
    NetObject(const NetObject&) = delete;
    NetObject& operator=(const NetObject&) = delete;
    ~NetObject();

    NetObjectId id() const { return objectId; }
    const std::string& typeName() const { return type; }
    NetClientId OwnerClientId() const { return owner; }
    bool destroyWithScene() const { return sceneBound; }
    bool IsOwner() const;
    bool IsServer() const;
    bool IsClient() const;
    NetObjects& layer() const { return netLayer; }

    template <class B, class... Args>
    B& AddBehaviour(Args&&... args)
    {
        auto behaviour = std::make_unique<B>(std::forward<Args>(args)...);
        B& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }
    template <class B>
    B* Behaviour() const
    {
        for (const auto& behaviour : behaviours)
            if (auto* found = dynamic_cast<B*>(behaviour.get())) return found;
        return nullptr;
    }

    // Handles a call arriving on this object (server calls on the server, client calls on clients).
    void OnRpc(std::uint32_t rpcId, RpcHandler handler);
    // Client: sends a server call; false, after the owner line when it is owner only, when it does not go.
    bool SendServerRpc(std::uint32_t rpcId, ByteView payload, NetDelivery delivery = NetDelivery::Reliable);
    // Server: sends a client call to every approved client, or to one.
    void SendClientRpc(std::uint32_t rpcId, ByteView payload, std::optional<NetClientId> target = std::nullopt,
                       NetDelivery delivery = NetDelivery::Reliable);

    // Declared in the template's set-up, in the same order on every peer; the index names the variable.
    int DeclareVariable(std::int32_t initial);
    std::int32_t Variable(int index) const;
    // Server only; clients are refused (false). Sends the value on when it changed.
    bool SetVariable(int index, std::int32_t value);
    void OnVariableChanged(int index, VariableChanged callback);

private:
    friend class NetObjects;
    friend class NetObjectsSession;
    void Attach(std::unique_ptr<NetBehaviour> behaviour);
    void ApplyVariable(int index, std::int32_t value);

    NetObjects& netLayer;
    NetObjectId objectId;
    std::string type;
    NetClientId owner;
    bool sceneBound;
    std::vector<std::unique_ptr<NetBehaviour>> behaviours;
    std::map<std::uint32_t, RpcHandler> handlers;
    std::vector<std::int32_t> variables;
    std::vector<std::vector<VariableChanged>> variableCallbacks;
};

class NetObjects {
public:
    using Template = std::function<void(NetObject&)>;
    using Answer = std::function<void(NetApproval)>;
    // Decides on a connection's payload, at once or later through the answer (on the main thread).
    using Approver = std::function<void(NetClientId client, ByteView payload, Answer answer)>;

    struct Traffic {
        std::uint64_t bytesSent = 0;
        std::uint64_t bytesReceived = 0;
    };

    explicit NetObjects(Logger& log);
    NetObjects(const NetObjects&) = delete;
    NetObjects& operator=(const NetObjects&) = delete;
    ~NetObjects();

    void RegisterTemplate(std::string typeName, Template setUp);
    // A call id the layer accepts; done by the behaviour that uses it, before it is first sent or received.
    void RegisterRpc(std::uint32_t rpcId, bool ownerOnly);
    bool IsRegisteredRpc(std::uint32_t rpcId) const;
    void SetApprover(Approver approver) { approve = std::move(approver); }

    // Empty when listening; else why not.
    std::string StartServer(const NetServerConfig& config);
    bool StartClient(const std::string& ip, std::uint16_t port, Bytes payload);
    // Server: every peer is told the reason and disconnected, then the objects go. Client: disconnects.
    void Shutdown(const std::string& reason = {});
    // Services the transport and delivers what arrived; main thread, once a frame or tick.
    void Poll();

    bool IsServer() const { return role == Role::Server; }
    bool IsClient() const { return role == Role::Client; }
    bool IsListening() const { return role != Role::None; }
    bool IsConnectedClient() const { return role == Role::Client && localId != kNetServerClientId; }
    bool ShutdownInProgress() const { return shuttingDown; }
    const std::string& DisconnectReason() const { return lastDisconnectReason; }
    NetClientId LocalClientId() const { return localId; }
    std::uint16_t port() const { return boundPort; }
    // Round trip in ms to a client (server) or to the server, id 0 (client); 0 when unknown.
    std::uint32_t CurrentRtt(NetClientId client) const;
    Traffic traffic() const;

    // Server: spawns a template's object (owner 0 is the server) and tells every client.
    NetObject* Spawn(const std::string& typeName, NetClientId owner = kNetServerClientId, bool destroyWithScene = true);
    void Despawn(NetObjectId id);
    NetObject* Find(NetObjectId id) const;
    std::vector<NetObject*> Objects() const;
    NetObject* PlayerObject(NetClientId client) const;
    // Server: the approved clients in the order they were approved.
    std::vector<NetClientId> ConnectedClients() const;
    void DisconnectClient(NetClientId client, const std::string& reason);
    std::uint64_t BadInputCount(NetBadInput kind) const;

    Event<NetClientId> OnClientConnected;
    Event<NetClientId> OnClientDisconnected;
    // Server: a connection refused before it was approved, with the reason it was given.
    Event<NetClientId, std::string> OnClientRefused;
    Event<> OnServerStarted;
    Event<NetObject*> OnSpawned;
    Event<NetObject*> OnDespawned;

    static constexpr const char* kOwnerOnlyLine = "Only the owner can invoke a ServerRpc that requires ownership!";

private:
    friend class NetObject;
    friend class NetObjectsSession;
    enum class Role { None, Server, Client };

public:
    struct Impl;

private:

    bool SendToServer(NetObjectId object, std::uint32_t rpcId, ByteView payload, NetDelivery delivery);
    void SendToClients(NetObjectId object, std::uint32_t rpcId, ByteView payload, std::optional<NetClientId> target,
                       NetDelivery delivery);
    void SendVariable(NetObjectId object, int index, std::int32_t value);
    bool OwnerOnly(std::uint32_t rpcId) const;

    Logger& log;
    std::unique_ptr<Impl> impl;
    Approver approve;
    Role role = Role::None;
    bool shuttingDown = false;
    std::string lastDisconnectReason;
    NetClientId localId = kNetServerClientId;
    std::uint16_t boundPort = 0;
};
