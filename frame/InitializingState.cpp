/*
 * Runs one attempt to learn the time from a web server's reply header. The routine waits for a
 * network, picks the next server, sends the request and waits for the reply or a deadline. Success
 * publishes the time and moves the machine to Completed; every other outcome moves it to TryAgain.
 * The server position is kept in the state object, so a later attempt continues down the list.
 */
#include "frame/InitializingState.h"

#include "frame/GameHost.h"
#include "frame/InternetStateController.h"
#include "frame/InternetTimeUtility.h"
#include "platform/engine.h"

namespace ZUNO::Managers::InternetState {
namespace {
constexpr const char* kHttpDateFormat = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

// The reply's "date" as device-local time; none when it is missing or of another layout.
std::optional<DateTime> ReplyDate(const HttpResponse& response)
{
    const std::string* header = response.headers.Find("date");
    DateTime utc;
    if (!DateTime::TryParseExact(header ? *header : std::string(), kHttpDateFormat, utc)) return std::nullopt;
    return utc.ToLocalTime();
}
}  // namespace

const std::vector<std::string>& InitializingState::serverList() const
{
    return internetTimeUtility->serverList;
}

Routine InitializingState::Attempt()
{
    while (internetTimeUtility->DeviceReachability() == NetworkReachability::NotReachable) {
        co_await WaitForSecondsRealtime{kNetworkPollSeconds};
    }
    const std::vector<std::string>& servers = serverList();
    amountOfServers = static_cast<int>(servers.size());
    // The remainder wraps the ever-growing index: with two servers, indexes 0, 1 and 2 pick
    // servers 0, 1 and 0. The empty check also prevents a remainder by zero.
    const std::string url =
        servers.empty() ? std::string() : servers[static_cast<std::size_t>(currentServerUrlIndex % amountOfServers)];
    // Advanced before the outcome is known, so a failed server is not asked again first when
    // others are listed.
    ++currentServerUrlIndex;

    std::optional<HttpResponse> reply;
    HttpClient* http = GameHost::http();
    if (http && !url.empty()) {
        request = http->Send({.method = HttpMethod::Head, .url = url, .timeoutSeconds = kRequestTimeoutSeconds});
        waiting = true;
        const Time& clock = internetTimeUtility->engine().time();
        // This deadline on the real-time clock ends the wait even if the request never reports
        // done.
        const double deadline = clock.realtimeSinceStartup() + kRequestTimeoutSeconds;
        // A named wait: g++ 12 frees a temporary inside co_await twice.
        WaitUntil replied{[this, &clock, deadline] {
            return request.isDone() || clock.realtimeSinceStartup() >= deadline;
        }};
        co_await std::move(replied);
        waiting = false;
        // Copied out, since the response is reached through the request that is released next.
        if (const HttpResponse* response = request.response()) reply = *response;
        request.Release();
    } else {
        internetTimeUtility->engine().log().Warning("InternetTimeUtility: no HTTP client or no time server to ask");
        co_await NextFrame{};
    }

    const std::optional<DateTime> time = reply && reply->ok() ? ReplyDate(*reply) : std::nullopt;
    if (!time) {
        const std::string why = !reply ? "no reply" : !reply->ok() ? reply->errorText : "no readable date";
        internetTimeUtility->engine().log().Warning("InternetTimeUtility: no internet time from " + url + " (" +
                                                    why + "); trying again");
        // Leaving this state stops this very routine through Exit, so nothing may follow the
        // change.
        internetStateController->ChangeState(InternetInitState::TryAgain);
        co_return;
    }
    // Raised before the change of state, so the controller is already marked initialized when
    // Completed is entered.
    internetStateController->onInternetTimeUtilityReady.Raise(*time);
    internetStateController->ChangeState(InternetInitState::Completed);
}

}  // namespace ZUNO::Managers::InternetState
