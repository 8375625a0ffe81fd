// What the two customization verification scenes share: the car list read once from the car inventory, the
// car shown on the spawn point (one object at a time), stepping through the cars, and writing a body or wheel
// paint straight onto the shown car's materials. The scenes change only when a step is asked for, and save
// nothing: a paint goes onto a copy of the car library's material, never onto the library's own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "playerdata/CarID.h"

class CarStatus;
class GameObject;
class Material;
class Text;

namespace Customization {
class CarInventory;
class CarInventoryItem;
class PresetDatabase;
struct CarMaterialPreset;
struct WheelMaterialPreset;

class VerifyCustomizationScene : public Component {
public:
    void InitData();
    // Destroys everything under the spawn point at once, and the shadow planes display cars leave at the root.
    void CleanScene();
    void LoadCar();
    void NextCar();
    void PreviousCar();
    virtual void PrepareScene() = 0;
    virtual void ResetState() = 0;

    Ref<GameObject> SpawnPoint;
    Ref<Text> CarName;
    CarInventory* customizationInventory = nullptr;   // none: the game's inventory
    PresetDatabase* customizationData = nullptr;      // none: the game's preset database

    int carIndex = 0;
    std::optional<std::vector<CarID>> carList;
    Ref<GameObject> currentCar;
    Ref<GameObject> currentWheel;
    Ref<CarStatus> currentCarCustomizator;
    const CarInventoryItem* currentCarProfile = nullptr;

protected:
    void OnDisable() override;

    CarInventory& Inventory() const;
    PresetDatabase& Database() const;
    static void Show(const Ref<Text>& label, const std::string& text);
    // Puts a copy of the car's body material (skin or standard, else what the first body renderer wears) on the
    // first body renderer and returns it; none without a body renderer.
    std::shared_ptr<Material> BodyMaterial(bool skin) const;
    // The material of the first renderer under the shown car's first wheel; none without one.
    std::shared_ptr<Material> WheelMaterial() const;
    static void WriteBodyProperties(Material& material, const CarMaterialPreset& preset);
    static void WriteWheelProperties(Material& material, const WheelMaterialPreset& preset);
};
}  // namespace Customization
