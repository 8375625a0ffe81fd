// The input of a traffic car. A traffic car drives on rails (kinematic body) until something hits it; it then
// falls to physics until it is put back. Components that follow the car's body (its blob shadow) listen to
// KinematicStateChanged rather than polling the body.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class ZAVInputGetTrafficAILow : public Component {
public:
    // Switches the car's body between scripted (true) and physics-driven motion; announces a change only.
    void SetKinematic(bool kinematic);

    Event<bool> KinematicStateChanged;
};
