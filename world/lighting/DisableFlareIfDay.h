// A flare hidden in full day only: its renderer is on in every other state of the clock.
#pragma once

#include "platform/component.h"
#include "world/lighting/DayNightManagerHD.h"

class DisableFlareIfDay : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateChanged(DayNightManagerHD::DayNightState state);
};
