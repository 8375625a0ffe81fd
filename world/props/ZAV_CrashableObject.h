// A prop that stands still (kinematic body) until the player's car knocks it over; it is then physics-driven
// until it respawns. Followers of its body listen to KinematicStateChanged.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class ZAV_CrashableObject : public Component {
public:
    // Switches the prop's body between standing (true) and physics-driven; announces a change only.
    void SetKinematic(bool kinematic);

    Event<bool> KinematicStateChanged;
};
