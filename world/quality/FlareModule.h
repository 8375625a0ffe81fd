// Whether sun flares and light flares may show under a graphics profile; data only.
#pragma once

#include "world/quality/ProfileModule.h"

class FlareModule : public ProfileModule {
public:
    bool sunFlareEnabled = false;
    bool lightsFlareEnabled = false;   // lamp and flare objects may be shown
};
