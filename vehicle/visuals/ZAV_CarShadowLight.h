// A light zone of the driving scene (a trigger on the "DetectPlayer" layer): while the player's car is inside,
// its in-game shadowing counts the zone, and at night the car is lit. Overlapping zones count one each.
#pragma once

#include "platform/component.h"
#include "platform/object.h"

class ZAV_CarShadow;

class ZAV_CarShadowLight : public Component {
public:
    int playerLayer = 13;
    bool forceLight = false;
    Ref<ZAV_CarShadow> carShadowLight;
    bool isInside = true;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    bool IsPlayer(const Collider& other) const;
};
