// Push messages for the games run on this machine.
//
//   POST /push/register              -> {"token"}: a new device
//   GET  /push/poll?token=T          -> {"messages": [...]}: waits up to 25 s (the "push" section's poll_seconds)
//                                       for the device's messages; an unknown token is 401
//   POST /push/send  {"to", "sender_id", "notification": {"title", "body"}, "data": {key: text}}
//                                    -> {"queued": true}; without "to" it goes to the next device that polls,
//                                       so a message sent before the game starts reaches it once it polls
//
// A message is {"sender_id", "notification", "data"} as sent; sender_id defaults to the app's own sender. A message
// is taken from its queue only when a poll answers with it. Tokens are random, kept in memory, never logged.
// Safe from any thread.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ServiceRoutes.h"

class ServicesSettings;

class PushService {
public:
    static constexpr const char* kSettingsSection = "push";
    static constexpr double kDefaultPollSeconds = 25.0;
    static constexpr std::size_t kMostQueued = 256;   // per device, and of those sent to no one

    explicit PushService(const ServicesSettings& settings);

    void Register(ServiceRoutes& routes);
    ServiceResponse RegisterDevice(const ServiceRequest& request);
    ServiceResponse Poll(const ServiceRequest& request);
    ServiceResponse Send(const ServiceRequest& request);

    // The messages waiting for a device (the token's, then those sent to no one), taken; empty when none.
    std::string TakeMessages(const std::string& token);
    bool Known(const std::string& token);

private:
    double PollSeconds() const;

    const ServicesSettings& settings;
    std::mutex mutex;
    std::map<std::string, std::deque<std::string>> devices;   // token -> messages as JSON text
    std::deque<std::string> unaddressed;
};
