// The analytics hub as far as the crash-report facade and the start-up need it today: the READY event, the
// product-analytics device id and the main-menu access hook. The hub's events and reporters come with its own work.
#pragma once

#include <string>

#include "frame/Singleton.h"
#include "platform/event.h"

class ManagerAnalytics : public ZUNO::Singleton<ManagerAnalytics> {
public:
    static inline Event<> OnAmplitudeReady;
    // Main-menu access by placement ("start_app" when the start-up reaches the garage); the menu reporter sends it.
    static inline Event<std::string> Analytic_MainMenu_Access;
    // The product-analytics service's device id; empty until that service has started.
    static const std::string& DeviceId() { return deviceId; }
    static void SetDeviceId(std::string id) { deviceId = std::move(id); }

private:
    static inline std::string deviceId;
};
