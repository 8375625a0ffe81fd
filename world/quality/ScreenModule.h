// Render resolution of a graphics profile, as a scale of the screen's size when the profile manager started.
#pragma once

#include "world/quality/ProfileModule.h"

class ScreenModule : public ProfileModule {
public:
    // The screen's resolution becomes the scaled start size, each side rounded half to even; nothing without a
    // profile manager. A window keeps its own size and its full-screen state and shows the smaller picture
    // scaled up.
    void Apply() override;

    float renderScale = 1.0f;
};
