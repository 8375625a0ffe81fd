// The cockpit dashboard inside a car: a three-digit speed text from a table ("000" .. "499"), the gear, and two
// needles that swing from one shared rest orientation: rpm from -200° to +120° at the gear-up rpm, speed from
// -140° by 270° over the car's top speed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_text.h"

class GameObject;
class ZAV_CarInput;
class ZAV_CarInput_Quillons;

class ZAV_CarDashboard_RichText_Interior : public Component {
public:
    static constexpr int kSpeedEntries = 500;

    Ref<ZAV_CarInput_Quillons> _carInput;
    std::vector<std::string> numbers;   // "000" .. "499"
    std::array<std::string, 10> numbers_gears{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    Ref<Text> speedLabel_KM_1;
    Ref<Text> speedUnitLabel;
    Ref<Text> gearLabel;
    Ref<GameObject> rpm_Needle;
    Ref<GameObject> speed_Neddle;
    int DashboardMaterialRenderQueue = 3100;
    int currentSpeed = 0;
    float currentSpeed_normalized = 0.0f;   // the speed needle's angle, degrees
    int lastSpeed = -1;
    std::string gear = "N";
    int currentGear = 0;
    int lastGear = 0;
    Quaternion initLocalRot_rpm_Needle = Quaternion::identity();
    float angle_rpm = 0.0f;

    ZAV_CarDashboard_RichText_Interior();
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
    void TurnNeedle(GameObject* needle, float angle, float deltaTime) const;
};
