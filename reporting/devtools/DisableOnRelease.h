// Debug-only objects: deactivated on waking in a release build, so they never show a frame.
#pragma once

#include "frame/BuildFlavour.h"
#include "platform/component.h"
#include "platform/game_object.h"

class DisableOnRelease : public Component {
protected:
    void Awake() override
    {
        if (!IsDeveloperBuild()) gameObject().SetActive(false);
    }
};
