/*
 * Keeps two results up to date: an internet time and an online flag. CustomInit builds a state
 * machine that delivers the time once, while Update periodically checks the device's network
 * report and starts a probe when needed. Both paths write the same online flag and raise its event
 * only when the value changes.
 */
#include "frame/InternetTimeUtility.h"

#include "frame/GameHost.h"
#include "frame/InitializingState.h"
#include "frame/ManagerErrors.h"
#include "platform/engine.h"

using ZUNO::Managers::InternetState::InitializingState;
using ZUNO::Managers::InternetState::InternetInitState;
using ZUNO::Managers::InternetState::InternetStateController;

// This is a copy, so changing the defaults later does not affect a utility that already exists.
InternetTimeUtility::InternetTimeUtility() : serverList(defaultTimeServers) {}

void InternetTimeUtility::CustomInit()
{
    timeFromInternet.reset();
    // The old machine's routine is stopped before its replacement exists, so two machines never
    // deliver times side by side.
    DropController();
    internetStateController = InternetStateController::Create(*this);
    // Subscribed before Init, so that the time cannot arrive without a listener.
    internetStateController->onInternetTimeUtilityReady.Add(this, &InternetTimeUtility::OnTimeReceived);
    internetStateController->Init();
}

void InternetTimeUtility::DropController()
{
    if (!internetStateController) return;
    internetStateController->RemoveLastCoroutine();
    internetStateController.reset();
}

void InternetTimeUtility::SetTimeServers(std::vector<std::string> timeServers)
{
    if (timeServers.empty()) return;
    serverList = std::move(timeServers);
}

void InternetTimeUtility::OnTimeReceived(DateTime time)
{
    timeFromInternet = time;
    // Marks the moment the time was received; later readings add the real time elapsed since then.
    timeWhenTimeUpdated = static_cast<float>(engine().time().realtimeSinceStartup());
    const std::string line = "InternetTimeUtility: internet time " + time.ToIsoString();
    engine().log().Info(line);
    // The crash report's log line goes out whether or not the facade has started (its plugin states do not).
    ManagerErrors::BreadcrumbMessage(line);
    InternetTimeIsReady.Raise();
    // A time reply also proves the device is online, so the flag is raised here without waiting
    // for a probe.
    if (currentInternetState) return;
    currentInternetState = true;
    InternetAvailable.Raise(true);
}

DateTime InternetTimeUtility::GetTimeFromInternet() const
{
    if (!timeFromInternet) return DateTime::MinValue();
    // If the time arrived at 40 s on the real-time clock and is read at 100 s, 60 s are added.
    const double since = engine().time().realtimeSinceStartup() - timeWhenTimeUpdated;
    return timeFromInternet->AddSeconds(since);
}

NetworkReachability InternetTimeUtility::DeviceReachability() const
{
    const Device* device = GameHost::device();
    return device ? device->internetReachability() : NetworkReachability::NotReachable;
}

bool InternetTimeUtility::HasRequestInFlight() const
{
    // The probe's routine can still be running after the reply has arrived, so both conditions are
    // needed.
    if (CheckInternetConnectionCoroutine.IsRunning() && !probe.isDone()) return true;
    if (!internetStateController) return false;
    const auto* attempt = dynamic_cast<const InitializingState*>(internetStateController->GetCurrentState());
    return attempt && attempt->waitingForReply();
}

void InternetTimeUtility::Update()
{
    const float now = static_cast<float>(engine().time().unscaledTime());
    if (now <= timeToCheckInternet) return;
    // The next check is counted from now, not from the missed due time: a check at 12 s sets the
    // next one for after 22 s, however late this one ran.
    timeToCheckInternet = now + CHECK_INTERNET_TIME;
    if (DeviceReachability() != NetworkReachability::NotReachable) {
        // The running check keeps a second probe from overwriting the handle of one still waiting.
        if (!currentInternetState && !CheckInternetConnectionCoroutine.IsRunning()) {
            CheckInternetConnectionCoroutine = StartRoutine(CheckInternetConnection());
        }
        return;
    }
    if (!currentInternetState) return;
    currentInternetState = false;
    InternetAvailable.Raise(false);
}

Routine InternetTimeUtility::CheckInternetConnection()
{
    bool online = false;
    if (HttpClient* http = GameHost::http()) {
        probe = http->Send({.method = HttpMethod::Get, .url = INTERNET_REQUEST_SERVER,
                            .timeoutSeconds = kProbeTimeoutSeconds});
        const Time& clock = engine().time();
        const double deadline = clock.realtimeSinceStartup() + kProbeTimeoutSeconds;
        // A named wait: g++ 12 frees a temporary inside co_await twice.
        WaitUntil replied{[this, &clock, deadline] {
            return probe.isDone() || clock.realtimeSinceStartup() >= deadline;
        }};
        co_await std::move(replied);
        const HttpResponse* response = probe.response();
        online = response && response->statusCode >= 200 && response->statusCode <= 299;
        probe.Release();
    } else {
        co_await NextFrame{};
    }
    // Compared after the wait, because a time reply or a lost network may have changed the flag
    // meanwhile; an equal result raises no event.
    if (online == currentInternetState) co_return;
    currentInternetState = online;
    InternetAvailable.Raise(online);
}

void InternetTimeUtility::OnApplicationFocus(bool focused)
{
    if (!focused) return;
    // Replaces the pending due time: with a check due at 108 s, regaining focus at 100 s brings it
    // forward to just after 101 s.
    timeToCheckInternet = static_cast<float>(engine().time().unscaledTime()) + 1.0f;
}

void InternetTimeUtility::OnDisable()
{
    // From here on GetTimeFromInternet returns the minimum date until another time is received.
    timeFromInternet.reset();
    timeWhenTimeUpdated = -1.0f;
}

void InternetTimeUtility::OnDestroy()
{
    DropController();
    probe.Release();
}
