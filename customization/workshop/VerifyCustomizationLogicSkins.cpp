/*
 * Puts one car of the inventory on the spawn point and paints the selected one of its saved skins
 * onto it. Enabling sets both indices to 0, reads the car and rebuilds the scene; a step to
 * another car repeats the reset, read and rebuild in the base class, so each car starts at its
 * first skin. ApplySkin writes to the car that LoadCar left in the shared fields, which is why a
 * skin step can call it alone.
 */
#include "customization/workshop/VerifyCustomizationLogicSkins.h"

#include <algorithm>

#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/workshop/VerifyCustomizationLogic.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "vehicle/car/CarStatus.h"

namespace Customization {
void VerifyCustomizationLogicSkins::OnEnable()
{
    carIndex = 0;
    ResetState();
    InitData();
    PrepareScene();
}

void VerifyCustomizationLogicSkins::PrepareScene()
{
    CleanScene();
    if (currentCarProfile) UpdateCarChange();
}

void VerifyCustomizationLogicSkins::UpdateCarChange()
{
    LoadCar();
    ApplySkin();
}

void VerifyCustomizationLogicSkins::ApplySkin()
{
    const auto items = currentCarProfile ? currentCarProfile->skinModule.GetSavedItems() : std::vector<Skin>{};
    if (items.empty()) {
        Show(SkinName, "No skin");
        return;
    }
    // With 3 skins an index of 5 becomes 2. The empty list has to return first, since clamp needs
    // a lower bound no greater than the upper.
    skinIndex = std::clamp(skinIndex, 0, static_cast<int>(items.size()) - 1);
    const SkinPresetSO* entry = Database().GetSkinByID(items[static_cast<std::size_t>(skinIndex)].PresetID());
    if (!entry) return;
    const SkinPreset& skin = entry->skin;
    Show(SkinName, skin.name);
    if (!currentCarCustomizator) return;
    const bool stickers = skin.bodyColor.useStickers;
    if (const std::shared_ptr<Material> material = BodyMaterial(stickers)) {
        if (stickers) {
            material->SetTexture(PropertyToID("_MainTex"), skin.bodyColor.stickers);
            material->SetColor(PropertyToID("_ColorSticker"), skin.bodyColor.stickersColor);
            material->SetFloat(PropertyToID("_StickerCutout"), skin.bodyColor.stickersCutout);
        }
        WriteBodyProperties(*material, skin.bodyColor);
    }
    if (!currentWheel) return;
    if (const std::shared_ptr<Material> material = WheelMaterial()) WriteWheelProperties(*material, skin.wheelColor);
}

void VerifyCustomizationLogicSkins::NextSkin()
{
    const int count = currentCarProfile ? currentCarProfile->skinModule.SavedCount() : 0;
    if (count == 0) return;
    skinIndex = (skinIndex + 1) % count;
    ApplySkin();
}

void VerifyCustomizationLogicSkins::PreviousSkin()
{
    const int count = currentCarProfile ? currentCarProfile->skinModule.SavedCount() : 0;
    if (count == 0) return;
    // Adding count first keeps the remainder from going negative: with 4 skins, index 0 gives (0 +
    // 4 - 1) % 4 = 3.
    skinIndex = (skinIndex + count - 1) % count;
    ApplySkin();
}

void VerifyCustomizationLogicSkins::ResetState()
{
    skinIndex = 0;
}

void VerifyCustomizationLogicSkins::GoToPresetsScene()
{
    engine().scenes().LoadScene(VerifyCustomizationLogic::kSceneName);
}
}  // namespace Customization
