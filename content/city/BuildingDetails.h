// The details of the city's tallest buildings, shown only on graphics profiles that load building details:
// antenna masts on the tallest roofs (a level-of-detail group each: dishes, bare pole, stub), and on the very tallest a lit rooftop sign taken from the "hd_assets" pack
// (with its hum routed into the game's own ambience group).
#pragma once

class AssetBundle;
class Engine;
struct AssetPackContents;

namespace BuildingDetails {
inline constexpr int kMastBuildings = 12;
inline constexpr int kSignBuildings = 4;
inline constexpr int kMastLevels = 3;   // dishes, bare pole, stub
inline constexpr const char* kRooftopSign = "RooftopSign";
inline constexpr const char* kSignMixerGroup = "Master/FX_AMBIENT";
// Gives the "hd_assets" pack the rooftop sign's template; other packs are left alone.
void BuildPack(AssetBundle& bundle, const AssetPackContents& contents);
void Register(Engine& engine);
void Build(Engine& engine);
}  // namespace BuildingDetails
