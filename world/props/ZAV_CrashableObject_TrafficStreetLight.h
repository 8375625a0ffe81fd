// A crashable with warning lights that blink every blinkPeriod seconds until its first hit, then stay as they
// were.
#pragma once

#include <vector>

#include "world/props/ZAV_CrashableObject.h"

class MeshRenderer;

class ZAV_CrashableObject_TrafficStreetLight : public ZAV_CrashableObject {
public:
    std::vector<Ref<MeshRenderer>> WarningLights;
    float blinkPeriod = 0.5f;
    bool lightsActive = false;
    float timePased = 0.0f;

protected:
    void Update() override;
};
