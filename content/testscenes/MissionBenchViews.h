// The developer bench's extra mission views, beside the mission interface: the mission info popup with its mini
// tip box, and a three-two-one countdown with its sounds.
#pragma once

class Engine;

inline constexpr const char* kMissionPopUpTemplate = "P_UI_MissionPopUp";
inline constexpr const char* kCountdown321Template = "P_UI_Mission02_321";

void RegisterMissionBenchViews(Engine& engine);
