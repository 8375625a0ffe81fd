// The new player's guidance in the open world: the guidance controller of the driving scene with its four zone
// beacons at the borders and four garage beacons before the garages, and the five drive-in garages of the map
// sectors (a small lit workshop each, with its roll-up door, interior, highlight, entrance and return pose).
#pragma once

#include "frame/Scenes.h"

class Engine;

namespace ZoneGuidanceContent {
inline constexpr const char* kSkipBeaconsButtonTemplate = "SkipBeaconsZoneButton";
inline constexpr const char* kOffroadTipKey = "str_zone_guidance_tip_offroad";
inline constexpr const char* kAirportTipKey = "str_zone_guidance_tip_airport";
inline constexpr const char* kGarageTipKey = "str_zone_guidance_tip_garage";

// The developer button that marks everything visited (developer builds only).
void Register(Engine& engine);
// In the driving scene: the guidance controller and its eight beacons.
void BuildGuidance(Engine& engine);
// In a map-sector scene: the garages of that sector.
void BuildGarages(Engine& engine, Scenes sector);
}  // namespace ZoneGuidanceContent
