/*
 * Ties a renderer's enabled flag to the clock's StateChanged event between OnEnable and OnDisable.
 */
#include "world/lighting/DisableFlareIfDay.h"

#include "platform/game_object.h"
#include "platform/renderer.h"

void DisableFlareIfDay::OnEnable()
{
    DayNightManagerHD::StateChanged.Remove(this, &DisableFlareIfDay::OnStateChanged);
    DayNightManagerHD::StateChanged.Add(this, &DisableFlareIfDay::OnStateChanged);
    // The event reports later changes only, so the state already in force is applied by hand.
    OnStateChanged(DayNightManagerHD::GetState());
}

void DisableFlareIfDay::OnDisable()
{
    DayNightManagerHD::StateChanged.Remove(this, &DisableFlareIfDay::OnStateChanged);
}

void DisableFlareIfDay::OnStateChanged(DayNightManagerHD::DayNightState state)
{
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->SetEnabled(state != DayNightManagerHD::DayNightState::Day);
}
