// The local player's online identity and connection state for one run of the app; nothing of it is saved.
#pragma once

#include <cstdint>
#include <string>

#include "platform/color.h"
#include "platform/event.h"

class UserConnectionData {
public:
    std::string userName;
    Color userColor{0, 0, 0, 0};
    std::uint64_t networkId = 0;
    std::string ip_port;
    std::string regionName;
    std::string regionId;
    float averagePingMS = 0;
    float averagePacketLoss = 0;
    Event<std::string> UserNameChanged;
    Event<Color> UserColorChanged;

    // Store, then raise the change, even when the value is the same.
    void SetUserName(const std::string& name);
    void SetUserColor(const Color& color);
};
