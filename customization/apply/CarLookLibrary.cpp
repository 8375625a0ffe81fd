/*
 * Finds the material, wheel model or sprite for one car, wheel or glass kind, asking the matching
 * hook before the shared library. It keeps no state besides the static hooks. Objects come back as
 * they are, without a copy, so a caller that wants to paint one has to copy it first. Except for
 * the car material hook, a hook that is set has the last word even when it answers null.
 */
#include "customization/apply/CarLookLibrary.h"

#include "frame/templates/PrefabLibraryManager.h"
#include "frame/templates/WheelPrefabLibrary.h"
#include "platform/material.h"
#include "platform/sprite.h"

namespace Customization {
namespace {
const CarPrefabLibrary& Cars()
{
    return PrefabLibraryManager::CarLibrary();
}

const WheelPrefabLibrary& Wheels()
{
    return PrefabLibraryManager::WheelLibrary();
}
}  // namespace

std::shared_ptr<Material> CarLookLibrary::CarMaterial(CarID car, CarMaterialKind kind)
{
    if (hooks.carMaterial) {
        // A null answer falls through to the library, so this hook can replace the materials of
        // some cars and leave the rest alone.
        if (std::shared_ptr<Material> given = hooks.carMaterial(car, kind)) return given;
    }
    switch (kind) {
    case CarMaterialKind::Standard: return Cars().GetCarStandardMaterial(car);
    case CarMaterialKind::Skin: return Cars().GetCarSkinMaterial(car);
    case CarMaterialKind::Details: return Cars().GetCarDetailsMaterial(car);
    case CarMaterialKind::ExtraBody: return Cars().GetExtraBodyMaterial(car);
    }
    return nullptr;
}

std::shared_ptr<Material> CarLookLibrary::WheelMaterial(WheelID wheel, WheelMaterialKind kind)
{
    if (hooks.wheelMaterial) return hooks.wheelMaterial(wheel, kind);
    return kind == WheelMaterialKind::Skin ? Wheels().GetWheelSkinMaterial(wheel) : Wheels().GetWheelTintMaterial(wheel);
}

const GameObject* CarLookLibrary::WheelModel(WheelID wheel, bool display)
{
    if (hooks.wheelModel) return hooks.wheelModel(wheel, display);
    return display ? Wheels().GetWheelPrefabDummy(wheel) : Wheels().GetWheelPrefab(wheel);
}

const GameObject* CarLookLibrary::CaliperModel(WheelID wheel)
{
    if (hooks.caliperModel) return hooks.caliperModel(wheel);
    return Wheels().GetCalliperPrefab(wheel);
}

bool CarLookLibrary::hasWheelLibrary()
{
    // A wheel model hook counts as a library of its own; otherwise finding the WHEEL_000 entry
    // stands for the library being filled.
    return static_cast<bool>(hooks.wheelModel) || Wheels().FindItem(WheelID::WHEEL_000) != nullptr;
}

std::shared_ptr<Material> CarLookLibrary::Glass(GlassKind kind)
{
    if (hooks.glassMaterial) return hooks.glassMaterial(kind);
    switch (kind) {
    case GlassKind::Plain: return Cars().GetCarGlassMaterial();
    case GlassKind::Tinted: return Cars().GetCarGlassTintMaterial();
    case GlassKind::TintedWithDecals: return Cars().GetCarGlassTintDecalsMaterial();
    }
    return nullptr;
}

std::shared_ptr<Material> CarLookLibrary::DisplayShadowMaterial(bool neonKit)
{
    if (hooks.displayShadowMaterial) return hooks.displayShadowMaterial(neonKit);
    return neonKit ? Cars().GetCarShadowDummyNeonMaterial() : Cars().GetCarShadowDummyMaterial();
}

std::shared_ptr<Sprite> CarLookLibrary::DisplayShadowSprite(CarID car)
{
    if (hooks.displayShadowSprite) return hooks.displayShadowSprite(car);
    return Cars().GetCarShadowDummySprite(car);
}
}  // namespace Customization
