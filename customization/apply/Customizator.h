// The toolbox that turns presets into materials on a car object. Stateless; every operation is static.
#pragma once

#include <string>

class CarStatus;
class Material;

namespace Customization {
struct SkinPreset;

class Customizator {
public:
    static constexpr const char* kHdCarAssetsBundle = "car_hd_assets";

    // On the HD profiles (index above 1) a material whose name holds "MTL_" takes the look of its high-quality
    // twin from the asset pack "car_hd_assets"; on the other profiles, and for other materials, nothing changes.
    // The HD packs are not delivered on this build, so no twin is ever loaded and every material keeps its look.
    static void ReplaceQualityCarCustomizedMaterial(Material& material);
    // Paints the car's body in the skin's two colours (the second derived from the first when the skin says so).
    // dummyCar marks a garage display car; the body paint is the same on both.
    static void ApplySkinToMaterial(const SkinPreset& skin, CarStatus& carStatus, bool dummyCar);
    // The twin's name: every "MTL_" of the name becomes "MT_".
    static std::string HdTwinName(const std::string& materialName);
};
}  // namespace Customization
