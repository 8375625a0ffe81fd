// The zone cinematics of the open world: the cinematic camera with one fly-over per trigger name and its
// controller in the driving scene, the title screen "P_UI_CinematicCanvas", and the triggers of each map
// sector: one on each border it is left by, one in front of each garage's doorway. A border trigger lies
// between the border and the other side's loading trigger, so a fly-over never meets a sector swap. The
// city's lie 5 m past the border, on the city ground's margin. The airport's and the off-road's have no
// ground past the border: they lie just before it, near enough that a car which has just driven in and
// loaded that sector is already past them.
#pragma once

#include "platform/math.h"
#include "world/Zone.h"

class Engine;

namespace ZoneCinematicsContent {
inline constexpr float kCityTriggerOffset = 5.0f;     // past the border line, along the road
inline constexpr float kCityTriggerDepth = 4.0f;
inline constexpr float kCityCarPointAhead = 2.0f;     // the car waits this far past the trigger's centre
inline constexpr float kEdgeTriggerOffset = 1.5f;     // before the border line
inline constexpr float kEdgeTriggerDepth = 2.0f;
inline constexpr float kEdgeCarPointBack = 3.0f;      // the car waits this far before the border, on its own ground
inline constexpr float kTriggerWidth = 60.0f;
inline constexpr float kGarageTriggerAhead = 3.0f;    // out from the garage's doorway
inline constexpr float kGarageTriggerDepth = 2.0f;
inline constexpr float kGarageCarPointAhead = 5.0f;

struct BorderCinematic {
    Zone from;
    Zone to;
    Vector3 border;      // the border road's centre point on the border line
    Vector3 direction;   // along the road, from `from` into `to`
};

// Where a sector's trigger from `from` into `to` stands, and where it parks the car.
Vector3 TriggerCentre(const BorderCinematic& border);
float TriggerDepth(const BorderCinematic& border);
Vector3 CarPoint(const BorderCinematic& border);

void RegisterTemplates(Engine& engine);
void BuildDrivingScene(Engine& engine);
// The triggers of the sector of `zone`; called by that sector's scene builder.
void BuildSectorTriggers(Engine& engine, Zone zone);
}  // namespace ZoneCinematicsContent
