/*
 * Switches a glow object by the clock's state events, with photo mode able to override it. The
 * subscriptions last from enable to disable, and the state before photo mode is kept so that
 * closing can put it back.
 */
#include "world/lighting/StreetLightFXOnlyNight.h"

#include "actionphase/photo/PhotoModeCamLogic.h"
#include "platform/game_object.h"
#include "world/props/LodSwitcher.h"

bool StreetLightFXOnlyNight::IsLitState(DayNightManagerHD::DayNightState state)
{
    using State = DayNightManagerHD::DayNightState;
    return state == State::Night || state == State::NightToSunrise;
}

void StreetLightFXOnlyNight::OnEnable()
{
    // Removing before adding leaves a single subscription however often this runs.
    PhotoModeCamLogic::Opened.Remove(this, &StreetLightFXOnlyNight::OnPhotoModeOpened);
    PhotoModeCamLogic::Opened.Add(this, &StreetLightFXOnlyNight::OnPhotoModeOpened);
    PhotoModeCamLogic::Closed.Remove(this, &StreetLightFXOnlyNight::OnPhotoModeClosed);
    PhotoModeCamLogic::Closed.Add(this, &StreetLightFXOnlyNight::OnPhotoModeClosed);
    DayNightManagerHD::StateChanged.Remove(this, &StreetLightFXOnlyNight::OnStateChanged);
    DayNightManagerHD::StateChanged.Add(this, &StreetLightFXOnlyNight::OnStateChanged);
    // The event tells only of changes, so the present state is read once here.
    if (fxParent) fxParent->SetActive(IsLitState(DayNightManagerHD::GetState()));
}

void StreetLightFXOnlyNight::OnDisable()
{
    PhotoModeCamLogic::Opened.Remove(this, &StreetLightFXOnlyNight::OnPhotoModeOpened);
    PhotoModeCamLogic::Closed.Remove(this, &StreetLightFXOnlyNight::OnPhotoModeClosed);
    DayNightManagerHD::StateChanged.Remove(this, &StreetLightFXOnlyNight::OnStateChanged);
}

void StreetLightFXOnlyNight::OnStateChanged(DayNightManagerHD::DayNightState state)
{
    const bool lit = IsLitState(state);
    if (fxParent) fxParent->SetActive(lit);
    for (TriggerLod::LodSwitcher* switcher : gameObject().GetComponents<TriggerLod::LodSwitcher>()) {
        if (switcher->mode != TriggerLod::LodSwitcher::LodMode::Transparent) continue;
        // Hide every level first; a lit state then shows level 0, an unlit one leaves them hidden.
        // Switchers in other modes are left alone.
        switcher->UnShowAll();
        if (lit) switcher->ShowLod(0);
    }
}

void StreetLightFXOnlyNight::OnPhotoModeOpened(PhotoModeCamLogic* photoMode)
{
    (void)photoMode;
    if (!fxParent) return;
    // Read before the effects are forced on, or closing would restore the forced state.
    lastFxState = fxParent->activeInHierarchy();
    fxParent->SetActive(true);
}

void StreetLightFXOnlyNight::OnPhotoModeClosed(PhotoModeCamLogic* photoMode)
{
    (void)photoMode;
    if (fxParent) fxParent->SetActive(lastFxState);
}
