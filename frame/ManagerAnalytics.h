// The analytics hub as far as the crash-report facade, the saved records and the start-up need it today: the READY
// event, the product-analytics device id, the camera vocabulary and the main-menu access hook. The hub's events and
// reporters come with its own work.
#pragma once

#include <cstdint>
#include <string>

#include "frame/Singleton.h"
#include "platform/event.h"

class ManagerAnalytics : public ZUNO::Singleton<ManagerAnalytics> {
public:
    // The driving camera the player uses; also the profile's saved camera choice.
    enum class Camera_Use : std::int32_t { default_exterior = 0, exterior = 1, exterior_effects = 2, interior = 3 };

    static inline Event<> OnAmplitudeReady;
    // Main-menu access by placement ("start_app" when the start-up reaches the garage); the menu reporter sends it.
    static inline Event<std::string> Analytic_MainMenu_Access;
    // The product-analytics service's device id; empty until that service has started.
    static const std::string& DeviceId() { return deviceId; }
    static void SetDeviceId(std::string id) { deviceId = std::move(id); }

private:
    static inline std::string deviceId;
};
