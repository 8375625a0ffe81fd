// The data asset "PrefabLibraryManager" beyond the drivable and display car templates: each car's megaskin pack,
// the wheel library (WHEEL_000 to WHEEL_026: driving and display variants, calipers, tint and skin materials,
// thumbnails) and the glass and shadow materials all cars share; and what the shipped asset packs hold.
#pragma once

#include <string>

class Engine;
class PrefabLibraryManager;
class AssetBundle;
struct AssetPackContents;

namespace PrefabLibraryContent {
inline constexpr int kWheelCount = 27;
// How many spokes a wheel design has: its model and its workshop picture show as many.
constexpr int SpokeCount(int wheel) { return 3 + wheel % 6; }
inline constexpr const char* kCarHdPack = "car_hd_assets";
// The install-time car pack: the menu's shared wheel, glass and shadow materials, whose HD twins are in kCarHdPack.
inline constexpr const char* kCarSdPack = "car_sd_assets";

// "megaskins_car_006" for car_006; the shipped packs name a car's skins this way.
std::string MegaskinPackName(const std::string& carName);
// Adds the megaskin packs, wheels and shared materials to a library that holds the car templates.
void Complete(PrefabLibraryManager& library);
// The wheel templates, and the builders that turn the shipped packs' files into their assets.
void Register(Engine& engine);
// A megaskin pack's skins.json as one texture per skin, named by the skin's id; car_hd_assets' shared materials.
void BuildPack(AssetBundle& bundle, const AssetPackContents& contents);
}  // namespace PrefabLibraryContent
