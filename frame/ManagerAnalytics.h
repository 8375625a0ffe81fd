// The analytics hub as far as the crash-report facade, the saved records, the start-up and the interface need it
// today: the READY event, the product-analytics device id, the camera vocabulary, the main-menu access hook and
// the generic event entry, which queues events for the services. The hub's full event list, its services and its
// reporters come with its own work.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "platform/event.h"

class ManagerAnalytics : public ZUNO::Singleton<ManagerAnalytics> {
public:
    // The driving camera the player uses; also the profile's saved camera choice.
    enum class Camera_Use : std::int32_t { default_exterior = 0, exterior = 1, exterior_effects = 2, interior = 3 };
    // Event names by number; the names double as the events' names sent to the services.
    enum class EventType { netplayer_whats_new_access = 67 };
    using EventParameters = std::map<std::string, std::string>;
    struct QueuedEvent {
        EventType type;
        EventParameters parameters;
    };

    static inline Event<> OnAmplitudeReady;
    // Main-menu access by placement ("start_app" when the start-up reaches the garage); the menu reporter sends it.
    static inline Event<std::string> Analytic_MainMenu_Access;
    // The product-analytics service's device id; empty until that service has started.
    static const std::string& DeviceId() { return deviceId; }
    static void SetDeviceId(std::string id) { deviceId = std::move(id); }

    // Queues one analytics event with its parameters.
    static void FireGenericEvent(EventType type, EventParameters parameters)
    {
        queuedEvents.push_back({type, std::move(parameters)});
    }
    static const char* EventName(EventType type)
    {
        switch (type) {
        case EventType::netplayer_whats_new_access: return "netplayer_whats_new_access";
        }
        return "";
    }
    static inline std::vector<QueuedEvent> queuedEvents;

private:
    static inline std::string deviceId;
};
