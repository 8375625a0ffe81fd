/*
 * Steps through a car's saved body colours, wheels and wheel colours and shows the chosen one by
 * name, with a swatch for the colours. Enabling resets the indices, loads the data and rebuilds
 * the scene. From there changes cascade: a car change redoes body colour and wheel, and a wheel
 * change redoes the wheel colour. The Next and Previous methods move one index and rerun just the
 * part that depends on it.
 */
#include "customization/workshop/VerifyCustomizationLogic.h"

#include <algorithm>

#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/workshop/VerifyCustomizationLogicSkins.h"
#include "customization/workshop/VerifyColorThumbnail2D.h"
#include "platform/engine.h"
#include "platform/material.h"
#include "vehicle/car/CarStatus.h"

namespace Customization {
namespace {
// (index + step) mod count, for a step of +1 or -1.
int Stepped(int index, int step, int count)
{
    // Adding count first keeps the remainder from going negative: index 0, step -1, count 5 gives
    // 4. The count must not be zero, which callers check beforehand.
    return (index + count + step) % count;
}

int Clamped(int index, std::size_t count)
{
    // Needs at least one item: with a count of 0 the upper bound would be -1, below the lower one,
    // which std::clamp does not allow. Callers return early on an empty list.
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

void ShowBodySwatch(VerifyColorThumbnail2D* swatch, const CarMaterialPreset& preset)
{
    if (!swatch) return;
    const bool matte = preset.paintFinish == PaintFinish::matte;
    swatch->ResetThumbnail();
    // Must follow the reset, which leaves the solid and metallic set showing, and precede the
    // colours, which go to the shown set.
    swatch->SetIsMatteSprites(matte);
    swatch->SetLayerColor(0, preset.thumbnail.layer1);
    swatch->SetLayerColor(1, preset.thumbnail.layer2);
    // Matte swatches are coloured in two layers, so the third colour is used for solid and
    // metallic paints alone.
    if (!matte) swatch->SetLayerColor(2, preset.thumbnail.layer3);
}

void ShowWheelSwatch(VerifyColorThumbnail2D* swatch, const WheelMaterialPreset& preset)
{
    if (!swatch) return;
    swatch->ResetThumbnail();
    swatch->SetIsMatteSprites(false);
    swatch->SetLayerColor(0, preset.thumbnail.layer1);
    swatch->SetLayerColor(1, preset.thumbnail.layer2);
    swatch->SetLayerColor(2, preset.thumbnail.layer3);
}
}  // namespace

void VerifyCustomizationLogic::OnEnable()
{
    // ResetState clears just the three item indices, so the car index is set back separately.
    carIndex = 0;
    ResetState();
    InitData();
    PrepareScene();
}

void VerifyCustomizationLogic::PrepareScene()
{
    CleanScene();
    // Without a car profile the scene stays as CleanScene left it.
    if (currentCarProfile) UpdateCarChange();
}

void VerifyCustomizationLogic::UpdateCarChange()
{
    LoadCar();
    ApplyCarColor();
    UpdateWheelChange();
}

void VerifyCustomizationLogic::UpdateWheelChange()
{
    LoadWheel();
    ApplyWheelColor();
}

void VerifyCustomizationLogic::ApplyCarColor()
{
    const auto items = currentCarProfile ? currentCarProfile->bodyModule.GetSavedItems() : std::vector<CarColor>{};
    if (items.empty() || !currentCarCustomizator) {
        Show(BodyColorName, "No body color");
        return;
    }
    // The index may be too high for this car's list: 7 with three saved items becomes 2, the last
    // one.
    bodyColorIndex = Clamped(bodyColorIndex, items.size());
    const CarMaterialPresetSO* entry = Database().GetBodyColorByID(items[static_cast<std::size_t>(bodyColorIndex)].PresetID());
    // An ID the database does not know leaves the label, paint and swatch as they were.
    if (!entry) return;
    Show(BodyColorName, entry->bodyColor.name);
    // Without a material just the painting is skipped; the name and the swatch still follow the
    // selection.
    if (const std::shared_ptr<Material> material = BodyMaterial(false)) WriteBodyProperties(*material, entry->bodyColor);
    ShowBodySwatch(CarColorThumbnail.get(), entry->bodyColor);
}

void VerifyCustomizationLogic::LoadWheel()
{
    const auto items = currentCarProfile ? currentCarProfile->wheelModule.GetSavedItems() : std::vector<Wheel>{};
    if (items.empty()) {
        Show(WheelName, "No wheel");
        return;
    }
    wheelIndex = Clamped(wheelIndex, items.size());
    Show(WheelName, items[static_cast<std::size_t>(wheelIndex)].PresetName());
}

void VerifyCustomizationLogic::ApplyWheelColor()
{
    const auto items = currentCarProfile ? currentCarProfile->wheelColorModule.GetSavedItems() : std::vector<WheelColor>{};
    // The label also reads this way when the car's customizator or the wheel is missing, not just
    // when no colours are saved.
    if (items.empty() || !currentCarCustomizator || !currentWheel) {
        Show(WheelColorName, "No wheel color");
        return;
    }
    wheelColorIndex = Clamped(wheelColorIndex, items.size());
    const WheelMaterialPresetSO* entry = Database().GetWheelColorByID(items[static_cast<std::size_t>(wheelColorIndex)].PresetID());
    if (!entry) return;
    Show(WheelColorName, entry->wheelColor.name);
    if (const std::shared_ptr<Material> material = WheelMaterial()) WriteWheelProperties(*material, entry->wheelColor);
    ShowWheelSwatch(WheelColorThumbnail.get(), entry->wheelColor);
}

void VerifyCustomizationLogic::NextBodyColor()
{
    // Besides having nothing to show, an empty list would make Stepped divide by zero.
    if (!currentCarProfile || currentCarProfile->bodyModule.SavedCount() == 0) return;
    bodyColorIndex = Stepped(bodyColorIndex, 1, currentCarProfile->bodyModule.SavedCount());
    ApplyCarColor();
}

void VerifyCustomizationLogic::PreviousBodyColor()
{
    if (!currentCarProfile || currentCarProfile->bodyModule.SavedCount() == 0) return;
    bodyColorIndex = Stepped(bodyColorIndex, -1, currentCarProfile->bodyModule.SavedCount());
    ApplyCarColor();
}

void VerifyCustomizationLogic::NextWheel()
{
    if (!currentCarProfile || currentCarProfile->wheelModule.SavedCount() == 0) return;
    wheelIndex = Stepped(wheelIndex, 1, currentCarProfile->wheelModule.SavedCount());
    // The wheel colour is applied again as part of this, so the chosen colour carries over to the
    // new wheel.
    UpdateWheelChange();
}

void VerifyCustomizationLogic::PreviousWheel()
{
    if (!currentCarProfile || currentCarProfile->wheelModule.SavedCount() == 0) return;
    wheelIndex = Stepped(wheelIndex, -1, currentCarProfile->wheelModule.SavedCount());
    UpdateWheelChange();
}

void VerifyCustomizationLogic::NextWheelColor()
{
    if (!currentCarProfile || currentCarProfile->wheelColorModule.SavedCount() == 0) return;
    wheelColorIndex = Stepped(wheelColorIndex, 1, currentCarProfile->wheelColorModule.SavedCount());
    ApplyWheelColor();
}

void VerifyCustomizationLogic::PreviousWheelColor()
{
    if (!currentCarProfile || currentCarProfile->wheelColorModule.SavedCount() == 0) return;
    wheelColorIndex = Stepped(wheelColorIndex, -1, currentCarProfile->wheelColorModule.SavedCount());
    ApplyWheelColor();
}

void VerifyCustomizationLogic::ResetState()
{
    bodyColorIndex = 0;
    wheelIndex = 0;
    wheelColorIndex = 0;
}

void VerifyCustomizationLogic::GoToSkinsScene()
{
    engine().scenes().LoadScene(VerifyCustomizationLogicSkins::kSceneName);
}
}  // namespace Customization
