// What the "hd_assets" pack holds beside the detail templates, and the scene components that use it: the HD
// twins ("MT_" names) of the city's and the garage's low materials ("MTL_" names) and of their skyboxes, and the
// street furniture the Medium, High and Ultra profiles add to the city. The twins keep the low materials'
// textures, so a swap only sharpens the look; the furniture is drawn only (no colliders), so the drive is the
// same on every profile.
#pragma once

#include <memory>
#include <vector>

class AssetBundle;
class Engine;
class Material;
struct AssetPackContents;

namespace HdAssetsPack {
inline constexpr const char* kPack = "hd_assets";
inline constexpr const char* kMediumObject = "PO_CityPlanters";
inline constexpr const char* kHighObject = "PO_CityBenches";
inline constexpr const char* kUltraObject = "PO_CityBollards";

// Gives the "hd_assets" pack its twins and furniture templates; other packs are left alone.
void BuildPack(AssetBundle& bundle, const AssetPackContents& contents);
void Register();
// The city scene's material swapper over its low materials, and its profile loader with the three objects.
void AddCityLoaders(Engine& engine, std::vector<std::shared_ptr<Material>> lowMaterials);
// The garage scene's material swapper.
void AddGarageLoader(Engine& engine, std::vector<std::shared_ptr<Material>> lowMaterials);
}  // namespace HdAssetsPack
