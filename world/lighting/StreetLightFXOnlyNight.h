// The glow effects of a street light, shown only from the start of Night to the end of NightToSunrise.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "world/lighting/DayNightManagerHD.h"

class GameObject;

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
};
