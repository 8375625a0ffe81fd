// Server allocation in the shape of a fleet manager's GameServerAllocation, and the lifecycle of the servers
// this app runs. POST /allocation/v1/gameserverallocations takes {"spec": {"selectors": [{"matchLabels":
// {"queue", "region", "code"}}]}} and answers {"status": {"state", "gameServerName", "address", "ports":
// [{"name", "port"}]}}: "Allocated" to a ready server (with that room code; else of that queue and region with
// room), "Contention" while a new server starts for it, "UnAllocated" when none can. The lifecycle routes of a
// server are under /sdk/<server name>/: POST ready, POST health, PUT metadata/label, POST shutdown, and GET
// assigned/<player id> (200 when a player was given to that server, else 404).
#pragma once

#include <cstddef>

#include "ServiceRoutes.h"

class GameServerFleet;
class ServicesSettings;

class AllocationService {
public:
    static constexpr const char* kPath = "/allocation/v1/gameserverallocations";
    static constexpr std::size_t kDefaultMaxServers = 8;
    static constexpr std::size_t kDefaultMaxPlayers = 20;

    AllocationService(const ServicesSettings& testSettings, GameServerFleet& servers) : settings(testSettings), fleet(servers) {}

    void Register(ServiceRoutes& routes);
    ServiceResponse Allocate(const ServiceRequest& request);

private:
    ServiceResponse Lifecycle(const ServiceRequest& request, const std::string& call);
    std::size_t Setting(const char* key, std::size_t fallback) const;

    const ServicesSettings& settings;
    GameServerFleet& fleet;
};
