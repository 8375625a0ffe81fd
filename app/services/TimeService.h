// Time and reachability for a game run on this machine: HEAD (or GET) /time answers with a "date" header of
// the current UTC time in the HTTP-date form the game's internet clock reads, and GET /reachability answers
// 204, which the game's probe counts as online. The settings file's "clock" section may move the date by whole
// days ({"clock": {"day_offset": -1}}), read again at every request, so a test can move the game's internet
// date between runs; a value that is not a whole number of days moves nothing.
#pragma once

#include <functional>

#include "ServiceRoutes.h"
#include "platform/datetime.h"

class ServicesSettings;

class TimeService {
public:
    using UtcClock = std::function<DateTime()>;
    static constexpr const char* kTimePath = "/time";
    static constexpr const char* kReachabilityPath = "/reachability";
    static constexpr const char* kSettingsSection = "clock";
    static constexpr int kMaxDayOffset = 36500;

    explicit TimeService(UtcClock utcNow = &DateTime::UtcNow, const ServicesSettings* testSettings = nullptr)
        : now(std::move(utcNow)), settings(testSettings)
    {
    }

    void Register(ServiceRoutes& routes);
    ServiceResponse Time(const ServiceRequest& request) const;
    static ServiceResponse Reachability(const ServiceRequest& request);

private:
    int DayOffset() const;

    UtcClock now;
    const ServicesSettings* settings = nullptr;
};
