// The driving scene's settings of a graphics profile; data only, read by the driving scene's components when
// the profile changes.
#pragma once

#include "world/quality/ProfileModule.h"

class ActionPhaseModule : public ProfileModule {
public:
    bool buildingDetailsEnabled = false;
    bool propsLOD3Enabled = true;
    bool propsLODCrossFadeEnabled = true;
    float shadowProjDistance = 2.5f;    // far distance of the car's projected shadow, metres
    float shadowProjIntensity = 1.0f;
    bool interiorGlass = true;
    float propSphereSize = 75.0f;       // radius of the driven car's prop-detection sphere, metres
    float trafficSqrDistance = 25.0f;   // the traffic spawners' close range
};
