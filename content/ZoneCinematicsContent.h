// The zone cinematics of the open world: the cinematic camera with one fly-over per trigger name and its
// controller in the driving scene, the title screen "P_UI_CinematicCanvas", and the border and garage triggers
// of each map sector. A sector holds the triggers its own car leaves by: the city's lie 5 m past the border, on
// the city ground's margin; the airport's and the off-road's 5 m before it, on their own ground. Each sits
// between the border and the next sector's loading trigger, so a fly-over never meets a sector swap.
#pragma once

#include "platform/math.h"
#include "world/Zone.h"

class Engine;

namespace ZoneCinematicsContent {
inline constexpr float kTriggerOffset = 5.0f;     // from the border line, along the road
inline constexpr float kCarPointAhead = 2.0f;     // the car waits this far past the trigger's centre
inline constexpr float kTriggerDepth = 4.0f;
inline constexpr float kTriggerWidth = 60.0f;

struct BorderCinematic {
    Zone from;
    Zone to;
    Vector3 border;      // the border road's centre point on the border line
    Vector3 direction;   // along the road, from `from` into `to`
};

// Where a sector's trigger from `from` into `to` stands, and where it parks the car.
Vector3 TriggerCentre(const BorderCinematic& border);
Vector3 CarPoint(const BorderCinematic& border);

void RegisterTemplates(Engine& engine);
void BuildDrivingScene(Engine& engine);
// The triggers of the sector of `zone`; called by that sector's scene builder.
void BuildSectorTriggers(Engine& engine, Zone zone);
}  // namespace ZoneCinematicsContent
