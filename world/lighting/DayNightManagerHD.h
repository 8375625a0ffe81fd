// The shared day/night clock: one state for the whole game, kept in static members, and the event that
// announces each new state. The clock stands at Day: nothing advances it yet, so lights in their automatic mode
// stay as the day leaves them.
#pragma once

#include "platform/run_wide_state.h"
#include "platform/event.h"

class DayNightManagerHD {
public:
    enum class DayNightState {
        IsNotPlayMode = -1,
        Day = 0,
        DayToAfternoon = 1,
        Afternoon = 2,
        AfternoonToNight = 3,
        Night = 4,
        NightToSunrise = 5,
        Sunrise = 6,
        SunriseToDay = 7,
    };

    static DayNightState GetState() { return state; }
    // Moves the clock to a state and announces it; a state equal to the current one is not announced.
    static void SetState(DayNightState newState);
    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(DayNightManagerHD);

    static inline DayNightState state = DayNightState::Day;
    static inline Event<DayNightState> StateChanged;
};
