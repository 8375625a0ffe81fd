// The preset verification scene "CustomizationPreview": steps through the cars of the inventory and, for the
// shown car, its body paints, wheel models and wheel paints, naming each and showing the paints' menu swatches.
#pragma once

#include "customization/workshop/VerifyCustomizationScene.h"

class VerifyColorThumbnail2D;

namespace Customization {
class VerifyCustomizationLogic : public VerifyCustomizationScene {
public:
    static constexpr const char* kSceneName = "CustomizationPreview";

    void PrepareScene() override;
    void UpdateCarChange();
    void UpdateWheelChange();
    void ApplyCarColor();
    void LoadWheel();
    void ApplyWheelColor();
    void NextBodyColor();
    void PreviousBodyColor();
    void NextWheel();
    void PreviousWheel();
    void NextWheelColor();
    void PreviousWheelColor();
    void ResetState() override;
    void GoToSkinsScene();

    Ref<Text> BodyColorName;
    Ref<Text> WheelName;
    Ref<Text> WheelColorName;
    Ref<VerifyColorThumbnail2D> CarColorThumbnail;
    Ref<VerifyColorThumbnail2D> WheelColorThumbnail;
    int bodyColorIndex = 0;
    int wheelIndex = 0;
    int wheelColorIndex = 0;

protected:
    void OnEnable() override;
};
}  // namespace Customization
