// Keeps every cross-fade toggle of the loaded scenes on the graphics profile's setting, also those of a map
// sector streamed in later.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "world/Zone.h"

class LodCrossFadeToggle;

class ManagerLodCrossFadeToggle : public Component {
public:
    std::vector<Ref<LodCrossFadeToggle>> crossFadeToggleList;

    void RetrieveLodCrossFadeToggle();
    void UpdateProfiles();
    void NewZoneLoaded(Zone zone);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
