// The shared day/night clock: eight states from day over afternoon, night and sunrise back to day, each lasting
// its configured seconds, kept in static members (one cycle per process, across scene loads). It does not tick
// by itself: the driving scene's lightmap switcher advances it with the scaled frame time. Creating a clock object
// only (re)fills the duration table; state and time carry on.
#pragma once

#include <array>
#include <optional>

#include "platform/event.h"
#include "platform/run_wide_state.h"

// How long each state of the cycle lasts, in seconds, in state order.
struct StateDuration {
    float Day = 180.0f;
    float DayToAfternoon = 60.0f;
    float Afternoon = 180.0f;
    float AfternoonToNight = 60.0f;
    float Night = 100.0f;
    float NightToSunrise = 60.0f;
    float Sunrise = 100.0f;
    float SunriseToDay = 60.0f;
};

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
    // A fixed look carries the number of its state.
    enum class ForceCycleState { ManualCycle = -2, Cycle = -1, Day = 0, Afternoon = 2, Night = 4, Sunrise = 6 };

    // Day and Afternoon 180 s, Night and Sunrise 100 s, the transitions transitionDuration.
    DayNightManagerHD();
    explicit DayNightManagerHD(const StateDuration& durations);

    static void ResetState();
    static void ResetState(DayNightState newState);
    // Listeners of the change still see currentTime 0; the given time is set after them.
    static void ResetState(DayNightState newState, float time);
    static DayNightState GetState() { return state; }
    // Moves the clock to a state and announces it; a state equal to the current one is not announced.
    static void SetState(DayNightState newState);
    // The second half of the cycle: Night, NightToSunrise, Sunrise, SunriseToDay.
    static bool IsSunrise() { return state > DayNightState::AfternoonToNight; }
    // Adds the time; past the state's duration moves to the next state. Returns the time in the state after that.
    static float Update(float deltaTime);
    static void NextState();
    // 0 day, 0.5 afternoon or sunrise, 1 night, blended through the transitions.
    static float GetDayNightTime();

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(DayNightManagerHD);

    static inline DayNightState state = DayNightState::Day;
    static inline float currentTime = 0.0f;
    static inline float transitionDuration = 60.0f;
    static inline std::optional<std::array<float, 8>> states_Duration;
    static inline Event<DayNightState> StateChanged;

private:
    static float Duration(DayNightState of);
    static void EnsureTable();
};
