// The analytics hub as far as the crash-report facade needs it today: the READY event and the product-analytics
// device id. The hub's events and reporters come with its own work.
#pragma once

#include <string>

#include "frame/Singleton.h"
#include "platform/event.h"

class ManagerAnalytics : public ZUNO::Singleton<ManagerAnalytics> {
public:
    static inline Event<> OnAmplitudeReady;
    // The product-analytics service's device id; empty until that service has started.
    static const std::string& DeviceId() { return deviceId; }
    static void SetDeviceId(std::string id) { deviceId = std::move(id); }

private:
    static inline std::string deviceId;
};
