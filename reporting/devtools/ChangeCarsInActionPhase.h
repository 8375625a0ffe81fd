// The driving scene's car switcher, a developer tool with two drop-down lists: one replaces the driven car by
// any active car of the catalogue at the same place and with the same motion (through the driving logic's safe
// spawn), the other dresses the driven car with one of its skins or its default look. A car with a megaskin
// pack gets the pack fetched first; the skin list says "downloading bundle" meanwhile.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

class CarInfo;
class Dropdown;
class ZAV_CarInput;
namespace Customization {
struct SkinPreset;
class CarInventory;
class CarInventoryItem;
class PresetDatabase;
}  // namespace Customization

class ChangeCarsInActionPhase : public Component {
public:
    Customization::PresetDatabase* presetDatabase = nullptr;
    Customization::CarInventory* carInventory = nullptr;
    const Customization::CarInventoryItem* currentCarinventory = nullptr;
    std::string megaskinId;
    std::vector<CarInfo*> availableCars;   // the catalogue's active cars in garage order, loaded on first use
    std::vector<const Customization::SkinPreset*> skinPresets;
    Ref<Dropdown> listCars;
    Ref<Dropdown> listSkins;
    Vector3 velocity{};                    // motion of the car being replaced
    Vector3 angularVelocity{};
    bool isCustomDesign = false;
    bool isPlayerCar = false;
    bool repair = true;

    // Replaces the driven car by availableCars[index]; nothing without a driven car or for an index out of range.
    void ListCarsValueChanged(int index);
    void SkinsCarValueChanged(int value);
    void OnNewCarInput(ZAV_CarInput* carInput);
    void OnOnMSBundleRead(std::string packName);
    void ConfigureListCars(int forcedValue);
    void ConfigureListSkins();
    int GetIndexForCar(int carID);
    Routine _SkinsCarValueChanged(int value);
    Routine UnPauseOneFrame();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadAvailableCars();
    void ResetSkinList();
    void ListenForPack(bool listen);
    void ApplyToCurrentCar(int value);
    std::vector<std::string> SkinOptions() const;
};
