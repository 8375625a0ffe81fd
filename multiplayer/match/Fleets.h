// One fleet entry of the online settings: its name (a FleetName member's) and the hosting service's fleet id.
#pragma once

#include <string>

struct Fleets {
    std::string Name;
    std::string ID;
};
