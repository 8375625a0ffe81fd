// Two things many features wait for: whether the device is online (InternetAvailable on every change), and an
// internet time that does not depend on the device's clock (InternetTimeIsReady when it arrives, once a run).
//
// Online is decided by a probe: while offline, every 10 s of unscaled time, an HTTP GET of a web page when the
// device reports a network; a 2xx reply means online. The probe gives up after 10 s of real time and counts as
// offline, so a page that never answers cannot hold the probe slot for ever. While online no probe runs; only
// the device's own report of no network takes the state offline.
//
// The internet time is read once from the "date" header of a time server (InternetStateController) and then
// moved on with the real-time clock, which keeps counting in the background.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/InternetStateController.h"
#include "platform/component.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/event.h"
#include "platform/http.h"

class InternetTimeUtility : public Component {
public:
    // Settings: the time servers a new utility starts with, and the page of the reachability probe. The app
    // may point both at the local online-services app.
    static inline std::vector<std::string> defaultTimeServers{"https://www.cloudflare.com/",
                                                              "https://www.wikipedia.org/"};
    static inline std::string INTERNET_REQUEST_SERVER = "https://www.wikipedia.org/";
    static constexpr float CHECK_INTERNET_TIME = 10.0f;
    static constexpr double kProbeTimeoutSeconds = 10.0;

    InternetTimeUtility();

    // Starts the internet-time machine afresh.
    void CustomInit();
    // An empty list keeps the one in use; the next attempt asks the new servers.
    void SetTimeServers(std::vector<std::string> timeServers);
    bool HasTimeFromInternet() const { return timeFromInternet.has_value(); }
    // The minimum date while none is held.
    DateTime GetTimeFromInternet() const;
    // The stored time is already device-local, so this is the same value.
    DateTime GetTimeFromInternetPlusLocalTimenZone() const { return GetTimeFromInternet(); }
    // The device's own network report: the game host's device, and without one no network (so that nothing
    // here depends on the network of the machine that runs a test).
    NetworkReachability DeviceReachability() const;
    // A time request or a probe was sent and its reply has not arrived.
    bool HasRequestInFlight() const;

    std::vector<std::string> serverList;
    float timeWhenTimeUpdated = -1.0f;
    std::optional<DateTime> timeFromInternet;
    float timeToCheckInternet = 0.0f;
    bool currentInternetState = false;
    RoutineHandle CheckInternetConnectionCoroutine;
    std::unique_ptr<ZUNO::Managers::InternetState::InternetStateController> internetStateController;

    static inline Event<bool> InternetAvailable;
    static inline Event<> InternetTimeIsReady;

protected:
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTimeReceived(DateTime time);
    Routine CheckInternetConnection();
    void DropController();

    HttpRequestHandle probe;
};
