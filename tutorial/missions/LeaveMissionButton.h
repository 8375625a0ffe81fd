// The pause screen's leave-mission button: abandons the running tutorial mission (no reward) and goes back to
// the drive; with no mission running it does nothing.
#pragma once

#include "platform/component.h"

class LeaveMissionButton : public Component {
public:
    void TaskOnClick();

protected:
    void Start() override;
};
