// The toolbox that turns presets into materials on a car object. Stateless; every operation is static.
#pragma once

#include <string>

class Material;

namespace Customization {
class Customizator {
public:
    static constexpr const char* kHdCarAssetsBundle = "car_hd_assets";

    // On the HD profiles (index above 1) a material whose name holds "MTL_" takes the look of its high-quality
    // twin from the asset pack "car_hd_assets"; on the other profiles, and for other materials, nothing changes.
    // The HD packs are not delivered on this build, so no twin is ever loaded and every material keeps its look.
    static void ReplaceQualityCarCustomizedMaterial(Material& material);
    // The twin's name: every "MTL_" of the name becomes "MT_".
    static std::string HdTwinName(const std::string& materialName);
};
}  // namespace Customization
