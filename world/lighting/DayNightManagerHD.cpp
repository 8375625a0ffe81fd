#include "world/lighting/DayNightManagerHD.h"

void DayNightManagerHD::SetState(DayNightState newState)
{
    if (newState == state) return;
    state = newState;
    StateChanged.Raise(state);
}

void DayNightManagerHD::ResetForNewRun()
{
    state = DayNightState::Day;
    StateChanged.Clear();
}
