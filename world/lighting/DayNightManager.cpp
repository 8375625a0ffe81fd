/*
 * A clock that cycles through four states. Update adds time and advances once the state's duration
 * is exceeded, StateChanged tells listeners, and GetDayNightTime turns the progress into a 0 to 1
 * night share.
 */
#include "world/lighting/DayNightManager.h"

#include <algorithm>

// Durations are looked up by the state's number, so their order must match the enum.
DayNightManager::DayNightManager(float dayDuration, float nightDuration, float transitionDuration)
    : satatesDuration{dayDuration, transitionDuration, nightDuration, transitionDuration}
{
}

float DayNightManager::Update(float deltaTime)
{
    currentTime += deltaTime;
    if (currentTime > satatesDuration[static_cast<std::size_t>(state)]) NextState();
    return currentTime;
}

void DayNightManager::NextState()
{
    state = static_cast<DayNightState>((static_cast<int>(state) + 1) % 4);
    // Excess time is dropped: reaching 10.3 in a state of 10 starts the next at 0.
    currentTime = 0.0f;
    StateChanged.Raise(state);
}

void DayNightManager::ResetState()
{
    state = DayNightState::Day;
    currentTime = 0.0f;
    StateChanged.Raise(state);
}

float DayNightManager::GetDayNightTime() const
{
    const float d = satatesDuration[static_cast<std::size_t>(state)], t = currentTime;
    switch (state) {
    case DayNightState::Day: return 0.0f;
    case DayNightState::DayToNight: return d == 0.0f ? 0.0f : std::clamp(t / d, 0.0f, 1.0f);
    case DayNightState::Night: return 1.0f;
    // Runs backwards: 3 s into 12 gives 0.75. A zero duration skips the division.
    case DayNightState::NightToDay: return d == 0.0f ? 0.0f : std::clamp(1.0f - t / d, 0.0f, 1.0f);
    }
    return 0.0f;
}

void DayNightManager::ResetForNewRun()
{
    state = DayNightState::Day;
    currentTime = 0.0f;
    StateChanged.Clear();
}
