// Hides its objects while the map zone of one sector is loaded (a sector's far silhouettes, say, which would
// stand inside the sector itself); they come back when another zone is reported.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "world/Zone.h"

class GameObject;

class DisableOnMapZone : public Component {
public:
    Zone zone = Zone::None;
    std::vector<Ref<GameObject>> objectsToDisable;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnZoneLoaded(Zone loaded);
};
