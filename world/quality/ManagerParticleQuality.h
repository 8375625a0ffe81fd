// Keeps every particle emitter of the loaded scenes trimmed to the graphics profile: on each profile change and
// whenever a map sector loads, so a freshly streamed sector's emitters follow the profile in force too.
#pragma once

#include <vector>

#include "platform/component.h"
#include "world/Zone.h"

class ParticleQuality;

class ManagerParticleQuality : public Component {
public:
    void RetrieveParticleQuality();
    void UpdateProfiles();
    void NewZoneLoaded(Zone zone);

    std::vector<Ref<ParticleQuality>> particleQualityList;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
