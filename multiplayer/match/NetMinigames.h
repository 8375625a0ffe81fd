// A networked object without state; clients keep it across scene loads.
#pragma once

#include "platform/netobjects.h"

class NetMinigames : public NetBehaviour {
public:
    static constexpr const char* kTypeName = "NetMinigames";
};
