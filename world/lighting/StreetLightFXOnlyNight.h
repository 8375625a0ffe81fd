// The glow effects of a street light, shown only from the start of Night to the end of NightToSunrise, and
// always while photo mode is open (the photographer may set any time of day). The light's transparent level
// switchers fade the glow in and out with it.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "world/lighting/DayNightManagerHD.h"

class GameObject;
class PhotoModeCamLogic;

class StreetLightFXOnlyNight : public Component {
public:
    Ref<GameObject> fxParent;
    bool lastFxState = false;

    static bool IsLitState(DayNightManagerHD::DayNightState state);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateChanged(DayNightManagerHD::DayNightState state);
    void OnPhotoModeOpened(PhotoModeCamLogic* photoMode);
    void OnPhotoModeClosed(PhotoModeCamLogic* photoMode);
};
