// Creates the graphics-profile panel ("PerformanceProfileDebug") with `PerformanceProfiles` and the average
// frame-rate readout ("PerformanceModuleDebug") with `PerformanceTests`, each at the root and once.
#pragma once

#include "platform/component.h"

class PerformanceProfileDebugChecker : public Component {
public:
    int defaultProfileIndex = 3;

protected:
    void Start() override;
};
