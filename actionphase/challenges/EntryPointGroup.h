// The parent of a sector's challenge entry points: it shows or hides them as the driver's game state says
// (challenge mode hides them; a pause changes nothing).
#pragma once

#include "actionphase/driving/ActionPhaseGameState.h"
#include "platform/component.h"
#include "world/lighting/DayNightManagerHD.h"

class EntryPointGroup : public Component {
public:
    void OnNewGameState(ActionPhaseGameState state);
    void OnDayStateChanged(DayNightManagerHD::DayNightState state);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
