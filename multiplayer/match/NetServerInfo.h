// The room code's networked object: the server answers a client's question with its code, to that client
// alone; a client keeps the code and announces it. On a client, the first one spawned is the instance and a
// later one stays inert; the server's own object is not the instance (a test may run both in one process).
#pragma once

#include <cstdint>
#include <string>

#include "platform/event.h"
#include "platform/netobjects.h"
#include "platform/run_wide_state.h"

class NetServerInfo : public NetBehaviour {
public:
    static constexpr const char* kTypeName = "NetServerInfo";
    static constexpr std::uint32_t GetServerCode_ServerRpc = 4094648859u;
    static constexpr std::uint32_t SetServerCode_ClientRpc = 3077678733u;

    static inline NetServerInfo* instance = nullptr;
    static void ResetForNewRun() { instance = nullptr; }
    TORVANE_RUN_WIDE_STATE(NetServerInfo);

    NetServerInfo();
    ~NetServerInfo() override;

    static void RegisterCalls(NetObjects& layer);

    // On the server, the code it hands out; on a client, the code it was told ("" until then).
    std::string serverCode;
    Event<std::string> OnServerCodeUpdate;

    // Client: asks the server for its code.
    void GetServerCode();

protected:
    void OnNetworkSpawn() override;

private:
    void SetServerCode(ByteView payload);
};
