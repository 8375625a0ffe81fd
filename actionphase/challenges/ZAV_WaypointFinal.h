// The finish of a radar or trial course: a trigger volume that ends the run when the player's car enters it;
// its parent object is what shows and hides.
#pragma once

#include "platform/component.h"

class Collider;

class ZAV_WaypointFinal : public Component {
public:
    void ToggleWayPointFinal(bool state);
    void EnterCallback();

    int playerLayer = 13;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
