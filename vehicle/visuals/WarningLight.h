// A rotating warning light: spins its object about its own up axis.
#pragma once

#include "platform/component.h"

class WarningLight : public Component {
public:
    float speed = 500.0f;   // degrees per second

protected:
    void Update() override;
};
