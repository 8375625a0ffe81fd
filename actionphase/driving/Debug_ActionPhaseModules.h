// The developer buttons of the driving scene: one object from a built-in resource for each developer feature
// that is on. Developer builds only: a release build answers every feature off and its content carries neither
// this loader nor the four resources.
#pragma once

#include "platform/component.h"

class Debug_ActionPhaseModules : public Component {
protected:
    void Start() override;
};
