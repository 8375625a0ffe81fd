// The day/night developer button's label: the name of the state the cycle is in, and a skip to the next one.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "world/lighting/DayNightManager.h"
#include "world/lighting/DayNightManagerHD.h"

class Text;

class UIDayNightStateText : public Component {
public:
    Ref<Text> cycle_text;

    void NextCycle();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState(DayNightManagerHD::DayNightState state);
    void ShowOldState(DayNightManager::DayNightState state);
};
