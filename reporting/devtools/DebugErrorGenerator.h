// The error generator's holder: it survives scene loads; its two buttons do nothing in this build.
#pragma once

#include "platform/component.h"
#include "platform/engine.h"

class DebugErrorGenerator : public Component {
public:
    void Pressed_LaunchNULL() {}
    void Pressed_DelayedLaunchNULL() {}

protected:
    void Awake() override { engine().DontDestroyOnLoad(gameObject()); }
};
