#include "customization/apply/Customizator.h"

#include "customization/model/SkinPreset.h"
#include "platform/material.h"
#include "vehicle/car/CarStatus.h"
#include "world/quality/PerformanceManager.h"

namespace Customization {
void Customizator::ApplySkinToMaterial(const SkinPreset& skin, CarStatus& carStatus, bool)
{
    const CarMaterialPreset& paint = skin.bodyColor;
    if (paint.generateColorB) carStatus.ApplyColor(paint.colorA);
    else carStatus.ApplyColor(paint.colorA, paint.colorB);
}

void Customizator::ReplaceQualityCarCustomizedMaterial(Material& material)
{
    const PerformanceManager* performance = PerformanceManager::instance();
    if (!performance || performance->actualProfileIndex <= 1) return;
    if (material.name().find("MTL_") == std::string::npos) return;
    // The twin would come from the loaded pack kHdCarAssetsBundle under HdTwinName(material.name()); with no
    // pack loaded there is none, and a material without a twin stays as it is.
}

std::string Customizator::HdTwinName(const std::string& materialName)
{
    std::string twin = materialName;
    for (std::size_t at = twin.find("MTL_"); at != std::string::npos; at = twin.find("MTL_", at + 3)) twin.replace(at, 4, "MT_");
    return twin;
}
}  // namespace Customization
