/*
 * Steps a static clock through eight timed states and turns state and elapsed time into one blend
 * value. Update adds time and calls NextState once the state's duration is exceeded; NextState
 * zeroes the time and raises StateChanged. GetDayNightTime reads the same state and time without
 * moving the clock. The duration table comes from a constructor or, if no object was made yet,
 * from EnsureTable.
 */
#include "world/lighting/DayNightManagerHD.h"

#include <algorithm>

namespace {

// t / d clamped to 0..1, or fallback when the duration is 0 or the ratio negative.
float Progress(float t, float d, bool reversed, float fallback)
{
    if (d == 0.0f) return fallback;
    // Reversed progress counts down: 15 s into 60 s gives 0.75. Time past the duration makes it
    // negative, which takes the fallback.
    const float ratio = reversed ? 1.0f - t / d : t / d;
    if (ratio < 0.0f) return fallback;
    return std::clamp(ratio, 0.0f, 1.0f);
}

}  // namespace

DayNightManagerHD::DayNightManagerHD()
{
    transitionDuration = 60.0f;
    const float t = transitionDuration;
    states_Duration = std::array<float, 8>{180.0f, t, 180.0f, t, 100.0f, t, 100.0f, t};
}

DayNightManagerHD::DayNightManagerHD(const StateDuration& d)
{
    transitionDuration = 60.0f;
    states_Duration = std::array<float, 8>{d.Day,   d.DayToAfternoon, d.Afternoon, d.AfternoonToNight,
                                           d.Night, d.NightToSunrise, d.Sunrise,   d.SunriseToDay};
}

void DayNightManagerHD::EnsureTable()
{
    // A temporary is enough, as its constructor fills the static table with the default durations.
    if (!states_Duration) DayNightManagerHD{};
}

float DayNightManagerHD::Duration(DayNightState of)
{
    EnsureTable();
    const int index = static_cast<int>(of);
    if (index < 0 || index > 7) return 0.0f;
    return (*states_Duration)[static_cast<std::size_t>(index)];
}

void DayNightManagerHD::ResetState() { ResetState(DayNightState::Day); }

void DayNightManagerHD::ResetState(DayNightState newState)
{
    EnsureTable();
    state = newState;
    currentTime = 0.0f;
    StateChanged.Raise(state);
}

void DayNightManagerHD::ResetState(DayNightState newState, float time)
{
    ResetState(newState);
    currentTime = time;
}

void DayNightManagerHD::SetState(DayNightState newState)
{
    if (newState == state) return;
    state = newState;
    StateChanged.Raise(state);
}

float DayNightManagerHD::Update(float deltaTime)
{
    currentTime += deltaTime;
    // NextState sets the time to 0, so the surplus is dropped and a long step moves one state at
    // most.
    if (currentTime > Duration(state)) NextState();
    return currentTime;
}

void DayNightManagerHD::NextState()
{
    // IsNotPlayMode is -1, so stepping from it lands on Day.
    state = state == DayNightState::SunriseToDay ? DayNightState::Day
                                                 : static_cast<DayNightState>(static_cast<int>(state) + 1);
    currentTime = 0.0f;
    StateChanged.Raise(state);
}

float DayNightManagerHD::GetDayNightTime()
{
    const float d = Duration(state), t = currentTime;
    float value = 0.0f;
    switch (state) {
    case DayNightState::DayToAfternoon: value = 0.5f * Progress(t, d, false, 0.0f); break;
    case DayNightState::Afternoon: value = 0.5f; break;
    // 15 s into a 60 s transition gives 0.5 + 0.5 × 0.25 = 0.625; NightToSunrise, reversed, gives
    // 0.875 there.
    case DayNightState::AfternoonToNight: value = 0.5f + 0.5f * Progress(t, d, false, 0.0f); break;
    case DayNightState::Night: value = 1.0f; break;
    case DayNightState::NightToSunrise: value = 0.5f + 0.5f * Progress(t, d, true, 0.0f); break;
    case DayNightState::Sunrise: value = 0.5f; break;
    case DayNightState::SunriseToDay: value = 0.5f * Progress(t, d, true, 0.0f); break;
    default: value = 0.0f; break;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

void DayNightManagerHD::ResetForNewRun()
{
    state = DayNightState::Day;
    currentTime = 0.0f;
    transitionDuration = 60.0f;
    // With the table gone, the next Duration call fills in the defaults.
    states_Duration.reset();
    StateChanged.Clear();
}
