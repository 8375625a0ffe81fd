// The toolbox that turns one preset into materials, shader values and parts on one car object. It keeps no
// state: every operation starts from a source material (of the car or wheel library, or the one a renderer
// wears), makes one copy, writes the preset into it and gives that copy to every renderer of the group it
// paints. A missing preset or source leaves the group as it is.
//
// Display cars (garage, workshop, miniatures) carry CarDummyPhysics; driven cars are CarStatus_ActionPhase.
// dummyCar picks the display variant of a wheel model rather than the driving one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customization/model/WheelID.h"
#include "platform/color.h"

class BundleObject;
class GameObject;
class CarStatus;
class Material;
class Renderer;

namespace Customization {
struct CaliperPreset;
struct CarMaterialPreset;
struct ExtraElementsPreset;
struct ExtraMeshPreset;
struct GlassMaterialPreset;
struct GlassWindowTintPreset;
struct LightProjectorPreset;
struct NeonPreset;
struct SkinBodyColor;
struct SkinDetailsColor;
struct SkinPreset;
struct TireSmokePreset;
struct WheelMaterialPreset;
struct WheelsTransformPreset;

class Customizator {
public:
    static constexpr const char* kHdCarAssetsBundle = "car_hd_assets";
    static constexpr Color kDisplayShadowColor{0.07142857f, 0.09285714f, 0.1f, 0.8f};

    // On the HD profiles (index above 1) a material whose name holds "MTL_" takes the look of its "MT_" twin
    // from the loaded pack "car_hd_assets"; without the pack or the twin it stays as it is.
    static void ReplaceQualityCarCustomizedMaterial(Material& material);
    static void ReplaceCustomizedMaterial_Device(Material& material);
    static void _ReplaceQualityCustomizedMaterial(Material& low, const Material& high);
    static void _ReplaceQualityWheelMaterial(Material& low, const Material& high);
    // The twin's name: every "MTL_" of the name becomes "MT_".
    static std::string HdTwinName(const std::string& materialName);

    static void ApplyCarPresetToMaterial(const CarMaterialPreset* preset, CarStatus& car);
    static void ApplyBodyColorMaterial(const std::shared_ptr<Material>& material, const CarMaterialPreset* preset, Renderer* bodyRenderer);
    static Color GetComplementaryColor(Color color);
    static void ApplyStickersToBodyMaterial(Material& material, const SkinBodyColor& preset);
    static void ApplyWheelPresetToMaterial(WheelID wheel, const WheelMaterialPreset* preset, CarStatus& car);
    static void ApplySkinWheelPresetToMaterial(Material& material, const SkinPreset& preset, CarStatus& car);
    static void ApplyDedicatedTextureToWheelMaterial(Material& material, const SkinPreset& preset);
    static void CustomizeBrakeAndCaliper(bool customize, Color caliperColor, CarStatus& car);
    static void ApplyCaliperPreset(const CaliperPreset* preset, CarStatus& car);
    static void ApplyDetailsColorToMaterial(Material& material, const SkinDetailsColor& preset);
    static void ApplyDetailsColor(const SkinDetailsColor& preset, CarStatus& car);
    static std::shared_ptr<Material> ApplyGlassPresetForMS(const GlassMaterialPreset& preset);
    static void ApplyGlassPresetToCarForMS(const GlassMaterialPreset& preset, CarStatus& car);
    static void ApplyGlassMatToCar(CarStatus& car);
    static void ApplyGlassWindowTintPresetToCar(const GlassWindowTintPreset* preset, CarStatus& car);

    static void ApplyWheelsOnCar(const std::string& wheelID, CarStatus& car, bool dummyCar);
    static void ApplyWheelsOnCar(WheelID wheel, CarStatus& car, bool dummyCar);
    static void ApplyWheelsOnCar(WheelID wheel, CarStatus& car);
    static void ApplyWheelsOnDummyCar(WheelID wheel, CarStatus& car);
    // WHEEL_000 for a text that names no wheel model.
    static WheelID ConvertWheelID(const std::string& wheelID);
    static void InstantiateWheelPrefab(const GameObject* wheelModel, WheelID wheel, CarStatus& car);
    static void ApplyWheelsTransformToCar(const WheelsTransformPreset* preset, CarStatus& car);
    static void ApplyExtraMeshes(const ExtraMeshPreset* preset, CarStatus& car);
    // The megaskin's single add-on object; the placed object is kept in the car's extraMesh, so applying the
    // same megaskin again places nothing new.
    static void ApplyExtraMesh(const BundleObject* extraMesh, CarStatus& car);
    static void ApplyExtraElementsPresetToCar(const ExtraElementsPreset* preset, CarStatus& car);
    static void ApplyLightProjectorPreset(const LightProjectorPreset* preset, CarStatus& car);
    static void ApplyNeonPreset(const NeonPreset* preset, CarStatus& car);
    static void ApplyTireSmokePreset(const TireSmokePreset* preset, CarStatus& car);
    static void ApplySkinToMaterial(const SkinPreset* preset, CarStatus* car, bool dummyCar);
};
}  // namespace Customization
