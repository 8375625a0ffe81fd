// Time and reachability for a game run on this machine: HEAD (or GET) /time answers with a "date" header of
// the current UTC time in the HTTP-date form the game's internet clock reads, and GET /reachability answers
// 204, which the game's probe counts as online.
#pragma once

#include <functional>

#include "ServiceRoutes.h"
#include "platform/datetime.h"

class TimeService {
public:
    using UtcClock = std::function<DateTime()>;
    static constexpr const char* kTimePath = "/time";
    static constexpr const char* kReachabilityPath = "/reachability";

    explicit TimeService(UtcClock utcNow = &DateTime::UtcNow) : now(std::move(utcNow)) {}

    void Register(ServiceRoutes& routes);
    ServiceResponse Time(const ServiceRequest& request) const;
    static ServiceResponse Reachability(const ServiceRequest& request);

private:
    UtcClock now;
};
