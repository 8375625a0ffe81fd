// The plain dashboard of the driving HUD: speed, gear, an rpm bar and the player's odometer as text labels.
// Labels are rewritten only when their value changes, the odometer in steps of more than 10 m.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

class ManagerPlayerData;
class PlayerInfo_DAO;
class ZAV_CarInput;

class ZAV_CarDashboard : public Component {
public:
    static constexpr float kOdometerStep = 10.0f;   // m

    Ref<ZAV_CarInput> _carInput;
    Ref<Text> speedLabel;
    Ref<Text> speedUnitLabel;
    Ref<Text> gearLabel;
    Ref<Text> odometerLabel;
    Ref<Text> odometerUnitLabel;
    Ref<Slider> rpmSlider;
    int currentSpeed = 0;
    Ref<ManagerPlayerData> managerPlayerData;
    PlayerInfo_DAO* playerInfo = nullptr;
    int lastSpeed = 0;
    std::string gear = "N";
    int currentGear = 0;
    int lastGear = 0;
    std::string distanceString;
    float lastDistance = -1.0f;
    float currentDistance = 0.0f;

    void CarInputChange(ZAV_CarInput* input) { _carInput = input; }
    void UpdateUnits();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void WriteSpeed();
    void WriteGear();
    void WriteRpm();
    void WriteOdometer(bool force);
};
