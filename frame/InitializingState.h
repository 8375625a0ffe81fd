// One attempt at the internet time: wait for the device to report a network (3 s steps), then an HTTP HEAD
// to the next time server in turn, with a 5 s time-out, and read the reply's "date" header.
#pragma once

#include <string>
#include <vector>

#include "frame/InternetState.h"
#include "platform/http.h"

namespace ZUNO::Managers::InternetState {

class InitializingState : public InternetState {
public:
    static constexpr float kNetworkPollSeconds = 3.0f;
    static constexpr double kRequestTimeoutSeconds = 5.0;

    std::optional<Routine> Execute() override { return Attempt(); }

    // The servers are asked in turn; the list is the utility's, so a list set later takes over from the next
    // attempt on.
    const std::vector<std::string>& serverList() const;
    // A request was sent and its reply has not arrived.
    bool waitingForReply() const { return waiting && !request.isDone(); }

    int currentServerUrlIndex = 0;
    int amountOfServers = 0;

private:
    Routine Attempt();
    HttpRequestHandle request;
    bool waiting = false;
};

}  // namespace ZUNO::Managers::InternetState
