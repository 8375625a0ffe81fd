// Creates the frame-rate counter ("FPSCounter") at the root when the `FPS` feature is on (or `forceFPS`, in a
// developer build) and the scene has none yet.
#pragma once

#include "platform/component.h"

class FPSChecker : public Component {
public:
    bool forceFPS = false;

protected:
    void Start() override;
};
