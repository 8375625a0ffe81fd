// The older four-state clock of the older lightmap switcher: day, day to night, night, night to day. Static state
// as the newer clock; each object holds its own durations.
#pragma once

#include <array>

#include "platform/event.h"
#include "platform/run_wide_state.h"

class DayNightManager {
public:
    enum class DayNightState { Day = 0, DayToNight = 1, Night = 2, NightToDay = 3 };

    DayNightManager(float dayDuration, float nightDuration, float transitionDuration);
    float Update(float deltaTime);
    static void NextState();
    static void ResetState();
    static DayNightState GetState() { return state; }
    float GetDayNightTime() const;

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(DayNightManager);

    static inline DayNightState state = DayNightState::Day;
    static inline float currentTime = 0.0f;
    static inline Event<DayNightState> StateChanged;
    std::array<float, 4> satatesDuration{};
};
