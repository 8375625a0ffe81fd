// One row of the hosting service's QoS-regions reply; several rows may share a region id, one per QoS region.
#pragma once

#include <string>

struct MultiplayQoSRegions {
    std::string MultiplayRegionId;
    std::string MultiplayRegionName;
    std::string QoSRegionId;
};
