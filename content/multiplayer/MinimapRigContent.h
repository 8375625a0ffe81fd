// The minimap rig of the pack "multiplayer": the rig that follows the local car and its camera, looking straight
// down from high above onto the ground, the roads and the cars' markers.
#pragma once

class AssetBundle;

namespace MinimapRigContent {
inline constexpr const char* kRig = "MiniMapRig";
inline constexpr float kViewHalfHeight = 175.0f;   // metres: the far markers' circle stays in view

void AddToPack(AssetBundle& bundle);
}  // namespace MinimapRigContent
