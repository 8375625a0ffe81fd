// platform/online_match.h: the client side of the online services an online match goes through: the anonymous
// sign-in, the hosting service's QoS regions and the matchmaking tickets. They are started by the online
// services' initialiser (platform/online_services.h), the one the purchase store waits for.
//
// Every call answers once, through its callback, on the main thread and never inside the call; a request that
// gets no complete answer by its time-out fails. The access token is kept in memory and never logged; a
// session token may be kept between runs by the caller's store so that a later run signs the same player in.
// The QoS regions are asked only of https addresses, or of plain http on this machine, and only with a token.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"

class HttpClient;
class Logger;

struct OnlineError {
    std::string text;
    int code = 0;               // the service's numeric error code, or the HTTP status; 0 for none
    std::string reason = "Failed";   // the name of the matchmaking error's reason
};

struct OnlineQoSResult {
    std::string regionId;
    double packetLoss = 0;
    double latency = 0;
};

struct OnlineTicketPlayer {
    std::string id;
    std::vector<std::string> checklist;
    std::string version;
    std::vector<OnlineQoSResult> qosResults;
};

struct OnlineTicket {
    std::vector<OnlineTicketPlayer> players;
    std::string queueName;
};

enum class OnlineAssignmentStatus { Timeout = 1, Failed = 2, InProgress = 3, Found = 4 };

struct OnlineAssignment {
    int status = 0;   // an OnlineAssignmentStatus, or whatever number the service sent
    std::string ip;
    std::optional<int> port;
    std::string matchId;
    std::string message;
    std::string type;
};

// A ticket's status: a server assignment, or none when the reply held a value of another kind.
struct OnlineTicketStatus {
    std::optional<OnlineAssignment> assignment;
};

class OnlineMatch {
public:
    using Done = std::function<void(std::optional<OnlineError> error)>;
    using Regions = std::function<void(std::optional<std::string> body, std::optional<OnlineError> error)>;
    using Created = std::function<void(std::optional<std::string> ticketId, std::optional<OnlineError> error)>;
    using Status = std::function<void(std::optional<OnlineTicketStatus> status, std::optional<OnlineError> error)>;

    virtual ~OnlineMatch() = default;

    virtual bool IsSignedIn() const = 0;
    virtual bool IsAuthorized() const = 0;
    virtual std::string PlayerId() const = 0;
    virtual std::string AccessToken() const = 0;
    virtual bool SessionTokenExists() const = 0;
    // The outcome comes through the notifications as well: SignedIn, or SignInFailed with the error.
    virtual void SignInAnonymously(Done done) = 0;

    // The body of a 2xx reply to GET <api>/v1/fleets/<fleet id>/qos-regions, at most 64 KB.
    virtual void GetQoSRegions(const std::string& fleetId, Regions answer) = 0;

    virtual void CreateTicket(const OnlineTicket& ticket, Created answer) = 0;
    virtual void GetTicketStatus(const std::string& ticketId, Status answer) = 0;
    // Sent without waiting for the answer.
    virtual void DeleteTicket(const std::string& ticketId) = 0;

    Event<> SignedIn;
    Event<> SignedOut;
    Event<OnlineError> SignInFailed;
    Event<> Expired;
};

struct OnlineMatchSettings {
    std::string servicesUrl;               // the online-services app: sign-in and tickets
    std::string hostingUrl;                // the hosting service's API base; empty: servicesUrl
    double timeoutSeconds = 10.0;          // every request
    std::function<std::string()> loadSessionToken;                  // "" when none is kept
    std::function<void(const std::string& token)> saveSessionToken;
};

// The online services over HTTP(S) through the game's HTTP client.
std::unique_ptr<OnlineMatch> MakeHttpOnlineMatch(HttpClient& http, Logger& log, OnlineMatchSettings settings);
