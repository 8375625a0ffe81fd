// The object templates of the driving scene's interface helpers: the in-game toasts ("P_UI_" + kind), the top
// canvas, the two tip boxes, the mini tip box and the world beacon with its on-screen marker.
#pragma once

class Engine;

namespace DrivingToasts {
inline constexpr const char* kMiniTipBoxTemplate = "P_UI_FTUEUIMiniTipBox";
inline constexpr const char* kBeaconTemplate = "P_Beacon";
}  // namespace DrivingToasts

void RegisterDrivingToasts(Engine& engine);
