#include "customization/apply/CarLookLibrary.h"

#include "platform/material.h"
#include "platform/sprite.h"

namespace Customization {
namespace {
template <class Hook, class... Args>
auto Ask(const Hook& hook, Args... args) -> decltype(hook(args...))
{
    if (!hook) return {};
    return hook(args...);
}
}  // namespace

std::shared_ptr<Material> CarLookLibrary::CarMaterial(CarID car, CarMaterialKind kind) { return Ask(hooks.carMaterial, car, kind); }
std::shared_ptr<Material> CarLookLibrary::WheelMaterial(WheelID wheel, WheelMaterialKind kind) { return Ask(hooks.wheelMaterial, wheel, kind); }
const GameObject* CarLookLibrary::WheelModel(WheelID wheel, bool display) { return Ask(hooks.wheelModel, wheel, display); }
const GameObject* CarLookLibrary::CaliperModel(WheelID wheel) { return Ask(hooks.caliperModel, wheel); }
std::shared_ptr<Material> CarLookLibrary::Glass(GlassKind kind) { return Ask(hooks.glassMaterial, kind); }
std::shared_ptr<Material> CarLookLibrary::DisplayShadowMaterial(bool neonKit) { return Ask(hooks.displayShadowMaterial, neonKit); }
std::shared_ptr<Sprite> CarLookLibrary::DisplayShadowSprite(CarID car) { return Ask(hooks.displayShadowSprite, car); }
}  // namespace Customization
