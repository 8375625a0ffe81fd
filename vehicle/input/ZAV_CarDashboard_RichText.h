// The three-digit speedometer of the driving HUD: one label per digit, leading zeros dimmed; 1000 or more
// shows "000" in the base colour. Digits come from a prebuilt table, never from formatting numbers.
#pragma once

#include <array>
#include <string>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui_text.h"

class ManagerPlayerData;
class PlayerInfo_DAO;
class ZAV_CarInput;
class ZAV_CarInput_Quillons;

class ZAV_CarDashboard_RichText : public Component {
public:
    static constexpr float kOdometerStep = 10.0f;   // m

    Ref<ZAV_CarInput_Quillons> _carInput;
    std::array<std::string, 10> numbers{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    Ref<Text> speedLabel_KM_1;   // ones
    Ref<Text> speedLabel_KM_2;   // tens
    Ref<Text> speedLabel_KM_3;   // hundreds
    Ref<Text> speedUnitLabel;
    Ref<Text> gearLabel;
    Ref<Text> odometerLabel;
    Ref<Text> odometerUnitLabel;
    Color BaseColor = Color::white();
    Color DisabledColor{1.0f, 1.0f, 1.0f, 0.3f};
    int currentSpeed = 0;
    Ref<ManagerPlayerData> managerPlayerData;
    PlayerInfo_DAO* playerInfo = nullptr;
    int lastSpeed = -1;
    std::string gear = "N";
    int currentGear = 0;
    int lastGear = 0;
    std::string distanceString;
    float lastDistance = -1.0f;
    float currentDistance = 0.0f;
    bool updateDistance = true;
    int index1 = 0;
    int index2 = 0;
    int index3 = 0;
    bool flagFromSettings = false;

    void CarInputChange(ZAV_CarInput* input);
    void UpdateUnits();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void WriteSpeed(bool force);
    void WriteGear();
    void WriteOdometer();
};
