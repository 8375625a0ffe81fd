// The tutorial missions as content: the scene-controller template in the "hd_assets" pack with its three mission
// templates (in index order) and their entry points, the mission templates with their data, and the entry
// points' billboard.
#pragma once

#include "content/sectors/WorldLayout.h"

class AssetBundle;
class Engine;
class GameObject;
struct AssetPackContents;

namespace TutorialMissionsContent {
inline constexpr const char* kSceneControllerAsset = "TutorialMissionsSceneController";
inline constexpr const char* kSceneControllerPack = "hd_assets";
inline constexpr const char* kMission01 = "Mission01_NuevosHorizontes";
inline constexpr const char* kMission03 = "Mission03";
inline constexpr const char* kMission04 = "Mission04";
// An entry point lies on its road's centre line; its billboard's post stands this far to its right, beside the
// road and behind the barrier along the avenue out of the city.
inline constexpr float kPostAside = WorldLayout::kRoadHalfWidth + 2.5f;

// The mission and billboard templates, and the pack builder that gives "hd_assets" the controller template.
// Each mission template carries its own mission class and what that mission's places hold.
void Register(Engine& engine);
// Gives the "hd_assets" pack the controller template; other packs are left alone.
void BuildPack(AssetBundle& bundle, const AssetPackContents& contents);
// The tutorial manager of the persistent managers, pointed at the controller template.
void AddManagerFTUE(GameObject& object);
}  // namespace TutorialMissionsContent
