// Turns its object around a target's position about the world's up axis.
#pragma once

#include "platform/engine.h"

class OrbitAround : public Component {
public:
    Ref<GameObject> target;
    float speed = 0.0f;   // degrees per second of game time

protected:
    void Update() override;
};
