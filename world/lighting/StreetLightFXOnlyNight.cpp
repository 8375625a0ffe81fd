#include "world/lighting/StreetLightFXOnlyNight.h"

#include "platform/game_object.h"

bool StreetLightFXOnlyNight::IsLitState(DayNightManagerHD::DayNightState state)
{
    using State = DayNightManagerHD::DayNightState;
    return state == State::Night || state == State::NightToSunrise;
}

void StreetLightFXOnlyNight::OnEnable()
{
    DayNightManagerHD::StateChanged.Remove(this, &StreetLightFXOnlyNight::OnStateChanged);
    DayNightManagerHD::StateChanged.Add(this, &StreetLightFXOnlyNight::OnStateChanged);
    OnStateChanged(DayNightManagerHD::GetState());
}

void StreetLightFXOnlyNight::OnDisable()
{
    DayNightManagerHD::StateChanged.Remove(this, &StreetLightFXOnlyNight::OnStateChanged);
}

void StreetLightFXOnlyNight::OnStateChanged(DayNightManagerHD::DayNightState state)
{
    if (fxParent) fxParent->SetActive(IsLitState(state));
}
