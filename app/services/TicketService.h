// Matchmaking tickets, with a bearer token of the sign-in service: POST /online/v1/tickets takes {"players":
// [{"id", "attributes": {"Checklist", "Version"}, "qosResults": [{"regionId", "packetLoss", "latency"}]}],
// "queueName"} (the one player being the signed-in one) and answers {"id"}; GET /online/v1/tickets/<id> answers
// the assignment {"status" (Timeout 1, Failed 2, InProgress 3, Found 4), "ip", "port", "matchId", "message",
// "type"}; DELETE removes it. Malformed bodies get 400 with a JSON error, unknown tickets 404. Open tickets are
// allocated by the main thread's Housekeep through the allocation URL (this app's own by default): a room code
// without a server ends Failed, a quick match without one that can start ends Timeout, as does a ticket still
// open after the wait.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ServiceRoutes.h"
#include "platform/http.h"

class GameServerFleet;
class ServicesSettings;
class SignInService;

class TicketService {
public:
    static constexpr const char* kPath = "/online/v1/tickets";
    static constexpr const char* kPattern = "/online/v1/tickets/*";
    static constexpr double kWaitSeconds = 30;
    enum Status { Timeout = 1, Failed = 2, InProgress = 3, Found = 4 };

    TicketService(const ServicesSettings& testSettings, SignInService& signIn, GameServerFleet& servers, HttpClient& client);

    void Register(ServiceRoutes& routes);
    // The allocation address; this app's own route by default.
    void SetAllocationUrl(std::string url);
    ServiceResponse Create(const ServiceRequest& request);
    ServiceResponse Get(const ServiceRequest& request);
    ServiceResponse Delete(const ServiceRequest& request);
    // Main thread: asks for a server for every open ticket without a request under way.
    void Housekeep();

private:
    using Clock = std::chrono::steady_clock;
    struct Ticket {
        std::string playerId;
        std::string queue;
        std::string code;     // "" for a quick match
        std::string region;
        Status status = InProgress;
        std::string ip;
        int port = 0;
        std::string matchId;
        std::string message;
        Clock::time_point created;
        bool asking = false;
    };
    void Allocated(const std::string& id, const HttpResponse& reply);
    std::string TicketId(const ServiceRequest& request) const;

    const ServicesSettings& settings;
    SignInService& auth;
    GameServerFleet& fleet;
    HttpClient& http;
    std::mutex mutex;
    std::string allocationUrl;
    std::map<std::string, Ticket> tickets;
    std::map<std::string, HttpRequestHandle> requests;
    std::uint64_t count = 0;
};
