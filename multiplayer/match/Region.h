// One hosting region as the game uses it: its name, the hosting service's id, the latency and loss it is
// counted with, and the QoS regions that belong to it in the order the service listed them.
#pragma once

#include <string>
#include <vector>

struct Region {
    std::string Name;
    std::string ID;
    float averagePingMS = 50;
    float packetLossPercent = 0;
    std::vector<std::string> QoSRegionIds;
};
