// One row of a car's unlock requirements. For a distance requirement it shows the distance still to drive in the
// player's unit ("12.50 KM" and the localised "str_general_distanceleft") with a passed or open check box, and
// fills again when the language changes.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "playerdata/RequirementType.h"

class CarInfo;
class Image;
class Sprite;
class Text;

class UIToUnlockRequirement : public Component {
public:
    static constexpr const char* kDistanceLeftKey = "str_general_distanceleft";

    void Init(CarInfo* car, RequirementType type);
    void UpdateUIByDistance();
    // "<left with two decimals> <unit> <localised distance-left text>".
    static std::string DistanceLeftText(float left, const std::string& unit, const std::string& distanceLeft);

    Ref<Image> spCheckbox;
    Ref<Image> spBlueprint;
    Ref<Text> lbRequirement;
    std::shared_ptr<Sprite> spCheckboxPass, spCheckboxUnpass;
    CarInfo* carInfo = nullptr;
    RequirementType requirement = RequirementType::none;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLocalized();
};
