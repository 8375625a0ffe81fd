/*
 * Sends one HEAD request as a probe and shares its result among the callers that asked meanwhile.
 * Initialize queues the callback, then lets the state decide: join the running probe, post an
 * answer, or start a probe. OnProbe settles the state before Answer empties the queue, so
 * callbacks read the final state.
 */
#include "platform/online_services.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/http.h"
#include "platform/main_thread.h"

namespace {
// The services app is up once it answers on its clock route; any status counts as an answer.
class HttpOnlineServices final : public OnlineServices {
public:
    HttpOnlineServices(HttpClient& client, MainThreadQueue& queue, std::string url, double timeout)
        : http(client), mainThread(queue), servicesUrl(std::move(url)), timeoutSeconds(timeout)
    {
        while (!servicesUrl.empty() && servicesUrl.back() == '/') servicesUrl.pop_back();
    }
    // Posted tasks hold their own copy of this flag and skip their work once it is false, since
    // the queue may run them after this object is gone.
    ~HttpOnlineServices() override { *alive = false; }

    OnlineServicesState State() const override { return state; }

    void Initialize(InitializeDone done) override
    {
        waiting.push_back(std::move(done));
        if (state == OnlineServicesState::Initializing) return;
        if (state == OnlineServicesState::Initialized) {
            // Two calls before a drain post two tasks; the first answers both callers and the
            // second finds the list empty.
            mainThread.Post([this, guard = alive] {
                if (*guard) Answer({});
            });
            return;
        }
        state = OnlineServicesState::Initializing;
        HttpRequest request;
        request.method = HttpMethod::Head;
        request.url = servicesUrl + "/time";
        request.timeoutSeconds = timeoutSeconds;
        probe = http.Send(std::move(request), [this](const HttpResponse& response) { OnProbe(response); });
    }

private:
    void OnProbe(const HttpResponse& response)
    {
        // A 404 arrives as a protocol error and still proves the app is up; a time-out or lost
        // connection does not.
        const bool answered = response.ok() || response.error == HttpErrorKind::ProtocolError;
        state = answered ? OnlineServicesState::Initialized : OnlineServicesState::Uninitialized;
        if (answered) return Answer({});
        Answer(response.errorText.empty() ? std::string("the services app did not answer") : response.errorText);
    }

    void Answer(const std::string& error)
    {
        // The list is emptied before the first callback runs, so one that calls Initialize again
        // adds to a fresh list, not to the one being walked.
        for (InitializeDone& done : std::exchange(waiting, {})) {
            if (done) done(error);
        }
    }

    HttpClient& http;
    MainThreadQueue& mainThread;
    std::string servicesUrl;
    double timeoutSeconds;
    OnlineServicesState state = OnlineServicesState::Uninitialized;
    std::vector<InitializeDone> waiting;
    HttpRequestHandle probe;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
}  // namespace

std::unique_ptr<OnlineServices> MakeHttpOnlineServices(HttpClient& http, MainThreadQueue& mainThread,
                                                       std::string servicesUrl, double timeoutSeconds)
{
    return std::make_unique<HttpOnlineServices>(http, mainThread, std::move(servicesUrl), timeoutSeconds);
}
