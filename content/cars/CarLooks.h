// The data assets of car looks: the car inventory ("CarInventory"), the preset database
// ("PresetDatabase_Enviro"), the car materials the looks paint from ("MTL_" names) and their high-quality twins
// ("MT_" names) that the pack "car_hd_assets" carries.
#pragma once

#include <memory>
#include <vector>

class AssetBundle;
class Engine;
class Material;

namespace Customization {
class CarInventory;
class PresetDatabase;
}  // namespace Customization

namespace CarLooks {
void Register(Engine& engine);
Customization::CarInventory BuildCarInventory();
Customization::PresetDatabase BuildPresetDatabase();
// The "MT_" twins of every car material, as the pack "car_hd_assets" holds them.
void AddHdTwins(AssetBundle& carHdAssets);
}  // namespace CarLooks
