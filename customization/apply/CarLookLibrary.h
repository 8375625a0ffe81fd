// Where the apply operations take their source materials and wheel models from: the car and wheel libraries,
// unless a hook answers instead (content's own car materials, tests). A source that is none is a missing source,
// and the group it would paint keeps its look. A car without a standard body material paints from the material
// its body renderers wear. Without any wheel library cars keep the wheels they were built with.
#pragma once

#include <functional>
#include <memory>

#include "customization/model/WheelID.h"
#include "playerdata/CarID.h"

class GameObject;
class Material;
class Sprite;

namespace Customization {
enum class CarMaterialKind { Standard, Skin, Details, ExtraBody };
enum class WheelMaterialKind { Tint, Skin };
enum class GlassKind { Plain, Tinted, TintedWithDecals };

class CarLookLibrary {
public:
    struct Hooks {
        std::function<std::shared_ptr<Material>(CarID, CarMaterialKind)> carMaterial;
        std::function<std::shared_ptr<Material>(WheelID, WheelMaterialKind)> wheelMaterial;
        // The display variant when display is set, else the driving one.
        std::function<const GameObject*(WheelID, bool display)> wheelModel;
        std::function<const GameObject*(WheelID)> caliperModel;
        std::function<std::shared_ptr<Material>(GlassKind)> glassMaterial;
        // A display car's shadow material: with a neon kit, or the plain one.
        std::function<std::shared_ptr<Material>(bool neonKit)> displayShadowMaterial;
        std::function<std::shared_ptr<Sprite>(CarID)> displayShadowSprite;
    };

    static inline Hooks hooks;

    static std::shared_ptr<Material> CarMaterial(CarID car, CarMaterialKind kind);
    static std::shared_ptr<Material> WheelMaterial(WheelID wheel, WheelMaterialKind kind);
    static const GameObject* WheelModel(WheelID wheel, bool display);
    static bool hasWheelLibrary();
    static const GameObject* CaliperModel(WheelID wheel);
    static std::shared_ptr<Material> Glass(GlassKind kind);
    static std::shared_ptr<Material> DisplayShadowMaterial(bool neonKit);
    static std::shared_ptr<Sprite> DisplayShadowSprite(CarID car);
};
}  // namespace Customization
