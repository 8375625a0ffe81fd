// The skin verification scene "CustomizationPreviewSkins": steps through the cars of the inventory and the
// skins of the shown car, painting each skin's body (with its stickers) and wheel paint onto the car.
#pragma once

#include "customization/model/WheelID.h"
#include "customization/workshop/VerifyCustomizationScene.h"

namespace Customization {
class VerifyCustomizationLogicSkins : public VerifyCustomizationScene {
public:
    static constexpr const char* kSceneName = "CustomizationPreviewSkins";

    void PrepareScene() override;
    void UpdateCarChange();
    void ApplySkin();
    void NextSkin();
    void PreviousSkin();
    void ResetState() override;
    void ApplyWheelsOnCar(WheelID) {}
    void GoToPresetsScene();

    Ref<Text> SkinName;
    int skinIndex = 0;

protected:
    void OnEnable() override;
};
}  // namespace Customization
