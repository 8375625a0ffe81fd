// Hands the stuck-car respawn the street checkpoints of the sector that is loaded: a car stuck in the airport is
// put back on an airport road, never at a city junction whose sector is gone.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "world/Zone.h"

class AutoRespawn;

class ZoneCheckpoints : public Component {
public:
    Ref<AutoRespawn> respawn;
    std::vector<Ref<GameObject>> city;
    std::vector<Ref<GameObject>> airport;
    std::vector<Ref<GameObject>> forest;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnZoneLoaded(Zone loaded);
};
